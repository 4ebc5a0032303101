/*
 * Builds a toolbar of eight fixed buttons, each with a word, caption, tooltip, icon and function
 * key, and sends clicks and keys to the Click callback. The Habilita* switches decide which
 * buttons are enabled. Each setter that changes a value calls Actualiza, which rewrites every
 * button's habilitado flag and then calls alCambiar. A button can be pressed only when it is
 * enabled, it is visible and the whole bar is enabled. ProcesaTecla maps a key code to the button
 * bound to it.
 */
#include "BarraHerramientas.h"
#include "Teclas.h"

BarraHerramientas::BarraHerramientas() {
    auto boton = [](const char* palabra, const char* caption, const char* ayuda, const char* icono,
                    qint16 codigo) {
        BotonBarra b;
        b.palabra = QString::fromUtf8(palabra);
        b.caption = QString::fromUtf8(caption);
        b.ayuda = QString::fromUtf8(ayuda);
        b.icono = QString::fromUtf8(icono);
        b.tecla = codigo;
        return b;
    };
    botones_ = {
        boton("NUEVO", "Nuevo", "Nuevo modelo (F3)", "document-new", tecla::F3),
        boton("BORRAR", "Borrar", "Borrar el modelo (F8)", "edit-delete", tecla::F8),
        boton("GRABAR", "Grabar", "Grabar el modelo (F2)", "document-save", tecla::F2),
        boton("PLANILLA", "Planilla", "Listado en planilla (F6)", "x-office-spreadsheet", tecla::F6),
        boton("CONSULTAR", "Consultar", "Consultar el campo (F5)", "edit-find", tecla::F5),
        boton("REPORTE", "Reporte", "Reporte de stock (F7)", "document-print", tecla::F7),
        boton("CERRAR", "Cerrar", "Cerrar el programa (F12)", "application-exit", tecla::F12),
        boton("CANCELAR", "Cancelar", "Cancelar la carga (Esc)", "process-stop", tecla::Escape),
    };
    // Without this call the buttons would keep BotonBarra's default habilitado until some switch
    // first changes.
    Actualiza();
}

// The pointer points into botones_ and stays valid only while that list is not rebuilt.
const BarraHerramientas::BotonBarra* BarraHerramientas::Boton(const QString& palabra) const {
    for (const BotonBarra& b : botones_)
        if (b.palabra.compare(palabra, Qt::CaseInsensitive) == 0)
            return &b;
    return nullptr;
}

bool BarraHerramientas::BotonHabilitado(const QString& palabra) const {
    const BotonBarra* b = Boton(palabra);
    // An unknown word gives false rather than an error.
    return b && b->habilitado && b->visible && habilitada_;
}

bool BarraHerramientas::Presiona(const QString& palabra) {
    if (!BotonHabilitado(palabra))
        return false;
    const QString p = Boton(palabra)->palabra; // the handler may change the bar
    if (Click)
        Click(p);
    return true;
}

void BarraHerramientas::ProcesaTecla(qint16& KeyCode) {
    // A code that is already 0 has been consumed and is ignored.
    if (KeyCode == 0)
        return;
    for (const BotonBarra& b : botones_) {
        if (b.tecla != KeyCode)
            continue;
        // Only the first button bound to the key is tried. KeyCode is cleared only when the press
        // went through, so a disabled button leaves the key to the caller.
        if (Presiona(b.palabra))
            KeyCode = 0;
        return;
    }
}

void BarraHerramientas::Actualiza() {
    // The match here is case-sensitive, unlike Boton, so these words must be spelled exactly as in
    // the constructor.
    auto pon = [this](const char* palabra, bool h) {
        const QLatin1String p(palabra);
        for (BotonBarra& b : botones_)
            if (b.palabra.size() == p.size() && b.palabra == p)
                b.habilitado = h;
    };
    pon("NUEVO", fueraEdicion1_);
    pon("PLANILLA", fueraEdicion2_);
    pon("GRABAR", enEdicion1_);
    pon("CANCELAR", enEdicion2_);
    pon("BORRAR", sinEgreso_);
    pon("CONSULTAR", consultar_);
    // REPORTE and CERRAR both follow the single siempre_ switch.
    pon("REPORTE", siempre_);
    pon("CERRAR", siempre_);
    if (alCambiar)
        alCambiar();
}

// Each generated setter returns early on an unchanged value, so Actualiza and alCambiar run only
// on real changes.
#define INTERRUPTOR(Nombre, miembro)                                                                         \
    void BarraHerramientas::set##Nombre(bool h) {                                                            \
        if ((miembro) == h)                                                                                  \
            return;                                                                                          \
        (miembro) = h;                                                                                       \
        Actualiza();                                                                                         \
    }
INTERRUPTOR(HabilitaFueraEdicion1, fueraEdicion1_)
INTERRUPTOR(HabilitaFueraEdicion2, fueraEdicion2_)
INTERRUPTOR(HabilitaEnEdicion1, enEdicion1_)
INTERRUPTOR(HabilitaEnEdicion2, enEdicion2_)
INTERRUPTOR(HabilitaEnEdicionSinEgreso, sinEgreso_)
INTERRUPTOR(HabilitaSiempre, siempre_)
INTERRUPTOR(HabilitaConsultar, consultar_)
INTERRUPTOR(Enabled, habilitada_)
#undef INTERRUPTOR

void BarraHerramientas::setStyleBar(double s) {
    // A new style only calls alCambiar; the buttons' flags are not recomputed.
    if (estilo_ == s)
        return;
    estilo_ = s;
    if (alCambiar)
        alCambiar();
}
