/*
 * Provides the process-wide user-interaction port and a scripted implementation of it.
 * interaccion() returns the installed port, or a function-local static InteraccionGuionada when
 * none is set. EstableceInteraccion swaps that pointer without taking ownership. The scripted port
 * answers each kind of question from its own queue, front first, and falls back to a fixed answer
 * when the queue is empty. Each call appends one Registro, so tests can read back what was asked.
 * Limpia empties the queues and the log but keeps the alPreguntar and alMostrar callbacks.
 */
#include "Interaccion.h"

namespace Estilo {
// Only the low four bits (the button set) are read, so icon and default-button bits make no
// difference. For example, 4|32|256 gives Botones 4 and {Si, No}. SoloAceptar and any unknown code
// fall to the single Aceptar.
std::vector<int> Respuestas(int estilo) {
    switch (Botones(estilo)) {
    case AceptarCancelar:
        return {Respuesta::Aceptar, Respuesta::Cancelar};
    case AbortarReintentarIgnorar:
        return {Respuesta::Abortar, Respuesta::Reintentar, Respuesta::Ignorar};
    case SiNoCancelar:
        return {Respuesta::Si, Respuesta::No, Respuesta::Cancelar};
    case SiNo:
        return {Respuesta::Si, Respuesta::No};
    case ReintentarCancelar:
        return {Respuesta::Reintentar, Respuesta::Cancelar};
    default:
        return {Respuesta::Aceptar};
    }
}
} // namespace Estilo

namespace {
InteraccionGuionada& PorDefecto() {
    // Built on first use and kept until the program ends, so the reference returned by
    // interaccion() stays valid.
    static InteraccionGuionada guion;
    return guion;
}
// Not owned: whatever is installed must outlive its installation.
Interaccion* instalada = nullptr;
} // namespace

Interaccion& interaccion() {
    return instalada ? *instalada : PorDefecto();
}

void EstableceInteraccion(Interaccion* i) {
    instalada = i;
}

int InteraccionGuionada::MsgBox(const QString& texto, int estilo, const QString& titulo) {
    // The callback runs before the queue is read. If the queue was empty, an answer the callback
    // queues is the one this box returns.
    if (alPreguntar)
        alPreguntar(texto);
    int respuesta;
    if (!respuestas_.empty()) {
        respuesta = respuestas_.front();
        respuestas_.pop_front();
    } else {
        const auto botones = Estilo::Respuestas(estilo);
        const auto d = static_cast<size_t>(Estilo::BotonDefecto(estilo));
        // A default-button index past the set falls back to the first button. Style 4|256 gives
        // d=1 and returns No. Style 1|512 gives d=2 with two buttons, so it returns Aceptar.
        respuesta = botones[d < botones.size() ? d : 0];
    }
    registros_.push_back({"MsgBox", texto, estilo, titulo, QString::number(respuesta)});
    return respuesta;
}

std::optional<QString> InteraccionGuionada::InputBox(const QString& texto, const QString& titulo,
                                                     const QString& valorInicial) {
    // With nothing queued, the initial value comes back as if accepted. A queued nullopt stands
    // for a cancelled box.
    std::optional<QString> r = valorInicial;
    if (!textos_.empty()) {
        r = textos_.front();
        textos_.pop_front();
    }
    // A cancelled box is logged as empty text, the same as an empty typed answer.
    registros_.push_back({"InputBox", texto, 0, titulo, r.value_or(QString())});
    return r;
}

// The folder argument is ignored. An empty queue returns empty text, which callers read as
// cancelled.
QString InteraccionGuionada::AbreArchivo(const QString& titulo, const QString& filtro, const QString&) {
    QString r;
    if (!archivos_.empty()) {
        r = archivos_.front();
        archivos_.pop_front();
    }
    // The filter is stored in the texto field of the record.
    registros_.push_back({"AbreArchivo", filtro, 0, titulo, r});
    return r;
}

void InteraccionGuionada::MuestraModal(Formulario& formulario) {
    // The show is logged before Inicia runs, so it is recorded even if the form's load throws.
    // Inicia then runs before alMostrar plays the user's part.
    registros_.push_back({"MuestraModal", formulario.NombreFormulario(), 0, QString(), QString()});
    formulario.Inicia();
    if (alMostrar)
        alMostrar(formulario);
}

namespace {

// The entry that the name chooses among the shown, enabled commands of the menu: "Name" or
// "Name(i)", any case.
const OpcionMenu* BuscaOpcion(const OpcionMenu& menu, const QString& nombre, int indice) {
    // The search is depth-first and the first match wins. A hidden or disabled submenu is skipped
    // together with all its entries.
    for (const OpcionMenu& o : menu.SubMenus) {
        if (!o.Visible || !o.Enabled || o.EsSeparador())
            continue;
        if (o.EsSubmenu()) {
            if (const OpcionMenu* r = BuscaOpcion(o, nombre, indice))
                return r;
        } else if (o.Name.compare(nombre, Qt::CaseInsensitive) == 0 && (indice < 0 || o.Index == indice)) {
            return &o;
        }
    }
    return nullptr;
}

} // namespace

const OpcionMenu* InteraccionGuionada::PopupMenu(const OpcionMenu& menu) {
    std::optional<QString> nombre;
    if (!opciones_.empty()) {
        nombre = opciones_.front();
        opciones_.pop_front();
    }
    const OpcionMenu* elegida = nullptr;
    // An empty queue and a queued nullopt both leave elegida null, so the menu closes unchosen.
    if (nombre) {
        // "Grid(3)" gives abre=4 and mid(5, 7-4-2=1)="3", so indice is 3 and the name is cut back
        // to "Grid". A name without parentheses keeps indice -1, which matches any Index.
        QString n = nombre->trimmed();
        int indice = -1;
        if (n.endsWith(u')') && n.contains(u'(')) {
            const qsizetype abre = n.indexOf(u'(');
            bool ok = false;
            indice = n.mid(abre + 1, n.size() - abre - 2).toInt(&ok);
            if (!ok)
                indice = -2; // names no element
            n.truncate(abre);
        }
        elegida = BuscaOpcion(menu, n, indice);
    }
    // The record's texto is the menu's own Name, and its answer is the chosen entry's Name, or
    // empty.
    registros_.push_back({"PopupMenu", menu.Name, 0, QString(), elegida ? elegida->Name : QString()});
    return elegida;
}

// Only MsgBox records count; InputBox and other texts are left out.
QStringList InteraccionGuionada::Mensajes() const {
    QStringList r;
    for (const auto& reg : registros_)
        if (reg.tipo == QLatin1String("MsgBox"))
            r << reg.texto;
    return r;
}

// The alPreguntar and alMostrar callbacks are not reset here.
void InteraccionGuionada::Limpia() {
    respuestas_.clear();
    textos_.clear();
    archivos_.clear();
    opciones_.clear();
    registros_.clear();
}
