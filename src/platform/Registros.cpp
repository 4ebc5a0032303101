/*
 * Implements a record set over a query. Open hands the text to the connection's owner, which fills
 * the Impl through TomaFilas. Forward-only, read-only sets stream rows from a FuenteFilas one at a
 * time; all others copy every row into filas. bof, eof, pos, previas and leidas describe the
 * cursor in either mode. Edits are buffered in valores and asignado, and Update writes them as an
 * INSERT or a keyed UPDATE built from literals. Closing first finishes the row source to collect
 * its errors: Close raises them, while the destructor and move-assignment only log them.
 */
#include "Registros.h"

#include "AccesoDatosInterno.h"
#include "Moneda.h"

#include <QScopeGuard>

using namespace ad;

namespace {

const QString kOrigen = QStringLiteral("AccesoDatos");

// Local checks raise ErrorSistema with kOrigen as the source; database failures go through the
// connection's Lanza.
[[noreturn]] void Error(long numero, const QString& texto) {
    throw ErrorSistema(numero, texto, kOrigen);
}

[[noreturn]] void SinFila() {
    Error(kSinFilaActual, QStringLiteral("BOF o EOF es True, o el registro actual se eliminó. La operación "
                                         "solicitada requiere un registro actual."));
}

[[noreturn]] void NoActualizable() {
    Error(kNoActualizable,
          QStringLiteral("El conjunto de registros no admite actualizaciones: se abrió de solo "
                         "lectura."));
}

// The marker that writes a value as the literal of its type.
QString Marcador(const QVariant& v) {
    switch (v.typeId()) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Double:
    case QMetaType::Float:
        return QStringLiteral("@");
    default:
        return v.metaType() == QMetaType::fromType<Moneda>() ? QStringLiteral("@") : QStringLiteral("'");
    }
}

QString SinDelimitar(QString nombre) {
    // Brackets and double quotes are removed wherever they appear. For example, "[dbo].[Cli]"
    // becomes "dbo.Cli".
    nombre.remove(u'[').remove(u']').remove(u'"');
    return nombre;
}

} // namespace

// ---------------------------------------------------------------------------------------
// Inner state

// A database error while moving: into the connection's list, then raised.
[[noreturn]] static void LanzaFallas(Registros::Impl& d, const Fallas& f) {
    // f must hold at least one error, because front() is read. Without a connection only the first
    // error is raised. With one, the connection's Errors list is cleared before Lanza fills and
    // raises it.
    if (!d.ad)
        throw ErrorSistema(f.lista.front().NativeError, f.lista.front().Description, kOrigen);
    d.ad->yo.LeeConexion().Errors().Clear();
    d.ad->Lanza(f, QStringLiteral("Registros"));
}

// Every cursor, edit and cached-key field is reset, so a reopened set keeps nothing from the
// previous text.
void Registros::Impl::TomaFilas(std::unique_ptr<FuenteFilas> f) {
    encabezado = f->Cabecera();
    filas.clear();
    pos = previas = leidas = 0;
    reabre = false;
    edicion = Edicion::Ninguna;
    clave.reset();
    if (tipoCursor == TipoCursor::SoloAvance && !Editable()) {
        // Forward-only and read-only: the rows stream, one at a time.
        enMemoria = false;
        fuente = std::move(f);
        // The first row is fetched at once so eof is known right after opening. leidas counts rows
        // taken from the source, including the current one.
        if (fuente->Siguiente()) {
            leidas = 1;
            bof = eof = false;
        } else {
            // An empty result releases the source immediately, leaving both bof and eof set.
            fuente.reset();
            bof = eof = true;
        }
        return;
    }
    enMemoria = true;
    const size_t n = Nombres().size();
    // Editable or scrollable sets hold every row. That is what lets AsignaCampo and Update index
    // filas[pos].
    while (f->Siguiente()) {
        std::vector<QVariant> fila(n);
        for (size_t i = 0; i < n; ++i)
            fila[i] = f->Valor(static_cast<int>(i));
        filas.push_back(std::move(fila));
    }
    bof = eof = filas.empty();
}

void Registros::Impl::CierraInterno() {
    fuente.reset();
    filas.clear();
    encabezado = ad::SinColumnas();
    pos = previas = leidas = 0;
    bof = eof = true;
    enMemoria = false;
    reabre = false;
    edicion = Edicion::Ninguna;
    valores.clear();
    asignado.clear();
    clave.reset();
    if (ad) {
        // The set unregisters from the connection, so the connection no longer tracks it as open.
        ad->abiertos.erase(this);
        ad = nullptr;
    }
}

void Registros::Impl::Verifica() const {
    if (!ad)
        Error(kConjuntoCerrado, QStringLiteral("La operación no está permitida si el objeto está cerrado."));
}

QVariant Registros::Impl::Valor(int i) const {
    Verifica();
    if (i < 0 || i >= static_cast<int>(Nombres().size()))
        Error(kCampoInexistente, QStringLiteral("No se encuentra el campo número %1.").arg(i));
    // While an edit is pending, fields read from the buffer, even at eof after AddNew.
    if (edicion != Edicion::Ninguna)
        return valores[static_cast<size_t>(i)];
    if (eof)
        SinFila();
    return enMemoria ? filas[static_cast<size_t>(pos)][static_cast<size_t>(i)] : fuente->Valor(i);
}

namespace {

std::function<void(const QString&, const QString&)>& RegistroErroresDatos() {
    // Empty until a logger is installed; CierraAnotando then falls back to qWarning.
    static std::function<void(const QString&, const QString&)> registro;
    return registro;
}

} // namespace

void EstableceRegistroErroresDatos(
    std::function<void(const QString& rutina, const QString& mensaje)> registro) {
    RegistroErroresDatos() = std::move(registro);
}

// The source's errors are caught and returned, not raised, and the source is released either way.
// A set that never streamed returns no errors.
Fallas Registros::Impl::Termina() {
    Fallas f;
    if (fuente) {
        try {
            fuente->Termina();
        } catch (const Fallas& e) {
            f = e;
        }
        fuente.reset();
    }
    return f;
}

void Registros::Impl::CierraAntesDeAbrir() {
    Fallas f = Termina();
    const QString anterior = sql;
    // The guard closes the set on every exit. Because it runs during unwinding, LanzaFallas still
    // sees d.ad and can fill the connection's error list.
    const auto cierra = qScopeGuard([this] { CierraInterno(); });
    if (f.lista.empty())
        return;
    ErrorBD& primero = f.lista.front();
    // The old text is collapsed to single spaces and cut to 200 characters before it goes into the
    // first error's description.
    primero.Description = QStringLiteral("Falló una sentencia del texto que el conjunto de registros tenía "
                                         "abierto (%1): %2 No se ejecutó el texto nuevo.")
                              .arg(anterior.simplified().left(200), primero.Description.trimmed());
    LanzaFallas(*this, f);
}

// Used where nothing may be thrown: errors are logged, and the set is still closed.
void Registros::Impl::CierraAnotando() noexcept {
    try {
        const Fallas f = Termina();
        if (!f.lista.empty()) {
            const ErrorBD& e = f.lista.front();
            const QString mensaje = QStringLiteral("Ha ocurrido el Siguiente Error (%1) %2 Texto: %3")
                                        .arg(e.NativeError)
                                        .arg(e.Description.trimmed(), sql.simplified());
            if (const auto& registro = RegistroErroresDatos())
                registro(QStringLiteral("Registros"), mensaje);
            else
                qWarning("%s", qUtf8Printable(mensaje));
        }
    } catch (...) {
        // A destructor raises nothing: a log that cannot be written costs only its line.
    }
    CierraInterno();
}

// ---------------------------------------------------------------------------------------
// Registros

Registros::Registros() : d_(std::make_unique<Impl>()) {}

// d_ is null only after the object was moved from.
Registros::~Registros() {
    if (d_)
        d_->CierraAnotando();
}

Registros::Registros(Registros&& otro) noexcept : d_(std::move(otro.d_)) {}

// The set being replaced is closed and its errors logged, not raised.
Registros& Registros::operator=(Registros&& otro) noexcept {
    if (this != &otro) {
        if (d_)
            d_->CierraAnotando();
        d_ = std::move(otro.d_);
    }
    return *this;
}

void Registros::Open(const QString& sql, Conexion& conexion, int tipoCursor, int tipoBloqueo) {
    // A moved-from object gets a fresh state and can be opened again.
    if (!d_)
        d_ = std::make_unique<Impl>();
    // The previous text's errors raise here, and then the new text is not run.
    d_->CierraAntesDeAbrir();
    // A negative argument keeps the current cursor or lock setting.
    if (tipoCursor >= 0)
        d_->tipoCursor = tipoCursor;
    if (tipoBloqueo >= 0)
        d_->tipoBloqueo = tipoBloqueo;
    conexion.Dueno().d_->Abre(*d_, sql, sql, false);
}

void Registros::Close() {
    if (!d_)
        return;
    // What the text gives after the rows is read before the set goes, and its errors told.
    const auto cierra = qScopeGuard([this] { d_->CierraInterno(); });
    if (const Fallas f = d_->Termina(); !f.lista.empty())
        LanzaFallas(*d_, f);
}

int Registros::State() const {
    return d_ && d_->Abierto() ? 1 : 0;
}

int Registros::CursorType() const {
    return d_ ? d_->tipoCursor : TipoCursor::SoloAvance;
}

int Registros::LockType() const {
    return d_ ? d_->tipoBloqueo : TipoBloqueo::SoloLectura;
}

void Registros::setCursorType(int tipo) {
    if (!d_)
        d_ = std::make_unique<Impl>();
    // Changes after opening are ignored; they apply to the next Open.
    if (!d_->Abierto())
        d_->tipoCursor = tipo;
}

void Registros::setLockType(int tipo) {
    if (!d_)
        d_ = std::make_unique<Impl>();
    if (!d_->Abierto())
        d_->tipoBloqueo = tipo;
}

bool Registros::Bof() const {
    if (!d_)
        Error(kConjuntoCerrado, QStringLiteral("La operación no está permitida si el objeto está cerrado."));
    d_->Verifica();
    // During AddNew, Bof and Eof report false even when the cursor sits at the end.
    return d_->bof && d_->edicion != Impl::Edicion::Nueva;
}

bool Registros::Eof() const {
    if (!d_)
        Error(kConjuntoCerrado, QStringLiteral("La operación no está permitida si el objeto está cerrado."));
    d_->Verifica();
    return d_->eof && d_->edicion != Impl::Edicion::Nueva;
}

void Registros::MoveFirst() {
    if (!d_)
        Error(kConjuntoCerrado, QStringLiteral("La operación no está permitida si el objeto está cerrado."));
    Impl& d = *d_;
    d.Verifica();
    // A pending edit is written first; if that Update fails, nothing moves.
    if (d.edicion != Impl::Edicion::Ninguna)
        Update();
    // In memory, previas==0 means the first row is still held. Streaming, leidas 0, or 1 and not
    // eof, means the cursor is still on the first row. For example, leidas=3 forces the query to
    // run again. reabre always forces it.
    const bool enPrimera =
        !d.reabre && (d.enMemoria ? d.previas == 0 : (d.leidas == 0 || (d.leidas == 1 && !d.eof)));
    if (enPrimera) {
        if (d.enMemoria) {
            d.pos = 0;
            d.eof = d.filas.empty();
        }
        return;
    }
    // The rows have streamed past: the query runs again, once the text's errors are told. A
    // refusal leaves the set open on its text, so that Retry opens it again.
    AccesoDatos::Impl* a = d.ad;
    // After a failure the set stays registered with the connection, with reabre set, so a later
    // MoveFirst reruns the text. It re-registers only if the connection still has an engine.
    const auto aguarda = [&d, a] {
        d.fuente.reset();
        d.filas.clear();
        d.enMemoria = false;
        d.pos = d.previas = d.leidas = 0;
        d.bof = d.eof = true;
        d.reabre = true;
        if (!d.ad && a->motor) {
            d.ad = a;
            a->abiertos.insert(&d);
        }
    };
    // The rows left in the source are finished before the rerun; their errors cancel the rerun.
    if (const Fallas f = d.Termina(); !f.lista.empty()) {
        aguarda();
        LanzaFallas(d, f);
    }
    const QString sql = d.sql;
    try {
        a->Abre(d, sql, sql, d.traducir);
    } catch (const ErrorSistema&) {
        aguarda();
        throw;
    }
}

void Registros::MoveNext() {
    if (!d_)
        Error(kConjuntoCerrado, QStringLiteral("La operación no está permitida si el objeto está cerrado."));
    Impl& d = *d_;
    d.Verifica();
    if (d.edicion != Impl::Edicion::Ninguna)
        Update();
    // Moving past the end raises instead of staying at eof.
    if (d.eof)
        SinFila();
    if (d.enMemoria) {
        ++d.pos;
        // pos can equal filas.size(); that position is eof.
        d.eof = d.pos >= static_cast<qint64>(d.filas.size());
        return;
    }
    try {
        if (d.fuente->Siguiente()) {
            ++d.leidas;
        } else {
            d.eof = true;
            d.fuente.reset();
        }
    } catch (const Fallas& f) {
        // A failed fetch ends the set at eof and drops the source before raising.
        d.eof = true;
        d.fuente.reset();
        LanzaFallas(d, f);
    }
}

// Counting switches a streaming set to memory: the current row becomes filas[0] and the rest
// follow it.
qint32 Registros::RecordCount() {
    if (!d_)
        Error(kConjuntoCerrado, QStringLiteral("La operación no está permitida si el objeto está cerrado."));
    Impl& d = *d_;
    d.Verifica();
    if (!d.enMemoria) {
        // The count needs every row: the rest is read into memory.
        const size_t n = d.Nombres().size();
        try {
            if (!d.eof) {
                std::vector<QVariant> fila(n);
                for (size_t i = 0; i < n; ++i)
                    fila[i] = d.fuente->Valor(static_cast<int>(i));
                d.filas.push_back(std::move(fila));
                while (d.fuente->Siguiente()) {
                    std::vector<QVariant> otra(n);
                    for (size_t i = 0; i < n; ++i)
                        otra[i] = d.fuente->Valor(static_cast<int>(i));
                    d.filas.push_back(std::move(otra));
                }
            }
        } catch (const Fallas& f) {
            d.fuente.reset();
            d.filas.clear();
            d.eof = true;
            LanzaFallas(d, f);
        }
        d.fuente.reset();
        // Rows already passed cannot be read again, so they are counted in previas. For example,
        // leidas=3 with 5 rows left gives previas 2, six held rows and RecordCount 8.
        d.previas = d.eof ? d.leidas : d.leidas - 1;
        // pos=0 is the row that was current, so the cursor does not move.
        d.pos = 0;
        d.enMemoria = true;
    }
    return static_cast<qint32>(d.previas + static_cast<qint64>(d.filas.size()));
}

int Registros::FieldCount() const {
    if (!d_)
        Error(kConjuntoCerrado, QStringLiteral("La operación no está permitida si el objeto está cerrado."));
    d_->Verifica();
    return static_cast<int>(d_->Nombres().size());
}

QString Registros::FieldName(int indice) const {
    if (indice < 0 || indice >= FieldCount())
        Error(kCampoInexistente, QStringLiteral("No se encuentra el campo número %1.").arg(indice));
    return d_->Nombres()[static_cast<size_t>(indice)];
}

// Returns -1 instead of raising when there is no state, and does not check whether the set is
// open.
int Registros::IndiceCampo(const QString& nombre) const {
    if (!d_)
        return -1;
    return d_->encabezado->indice.Busca(nombre);
}

QVariant Registros::Fields(const QString& nombre) const {
    if (!d_)
        Error(kConjuntoCerrado, QStringLiteral("La operación no está permitida si el objeto está cerrado."));
    d_->Verifica();
    const int i = d_->encabezado->indice.Busca(nombre);
    if (i < 0)
        Error(kCampoInexistente, QStringLiteral("No se encuentra el campo \"%1\".").arg(nombre));
    // The common case of a streaming read, without the checks of Valor.
    if (d_->fuente && !d_->eof && d_->edicion == Impl::Edicion::Ninguna)
        return d_->fuente->Valor(i);
    return d_->Valor(i);
}

QVariant Registros::Fields(int indice) const {
    if (!d_)
        Error(kConjuntoCerrado, QStringLiteral("La operación no está permitida si el objeto está cerrado."));
    return d_->Valor(indice);
}

void Registros::AddNew() {
    if (!d_)
        Error(kConjuntoCerrado, QStringLiteral("La operación no está permitida si el objeto está cerrado."));
    Impl& d = *d_;
    d.Verifica();
    if (!d.Editable())
        NoActualizable();
    if (d.edicion != Impl::Edicion::Ninguna)
        Update();
    d.edicion = Impl::Edicion::Nueva;
    // A new row starts with every field invalid and unassigned; only assigned fields reach the
    // INSERT.
    d.valores.assign(d.Nombres().size(), QVariant());
    d.asignado.assign(d.Nombres().size(), false);
}

void Registros::AsignaCampo(const QString& nombre, const QVariant& valor) {
    if (!d_)
        Error(kConjuntoCerrado, QStringLiteral("La operación no está permitida si el objeto está cerrado."));
    Impl& d = *d_;
    d.Verifica();
    if (!d.Editable())
        NoActualizable();
    const int i = d.encabezado->indice.Busca(nombre);
    if (i < 0)
        Error(kCampoInexistente, QStringLiteral("No se encuentra el campo \"%1\".").arg(nombre));
    // The first assignment on an existing row copies it into the buffer. Editable sets are always
    // held in memory, so filas[pos] exists.
    if (d.edicion == Impl::Edicion::Ninguna) {
        if (d.eof)
            SinFila();
        d.edicion = Impl::Edicion::Actual;
        d.valores = d.filas[static_cast<size_t>(d.pos)];
        d.asignado.assign(d.Nombres().size(), false);
    }
    d.valores[static_cast<size_t>(i)] = valor;
    d.asignado[static_cast<size_t>(i)] = true;
}

// Long on purpose: ADO's Update, the INSERT or the keyed UPDATE and the row not found as one step.
// NOLINTNEXTLINE(readability-function-size,readability-function-cognitive-complexity)
void Registros::Update() {
    if (!d_)
        Error(kConjuntoCerrado, QStringLiteral("La operación no está permitida si el objeto está cerrado."));
    Impl& d = *d_;
    d.Verifica();
    if (!d.Editable())
        NoActualizable();
    // With no pending edit, Update does nothing.
    if (d.edicion == Impl::Edicion::Ninguna)
        return;
    AccesoDatos::Impl& a = *d.ad;
    AccesoDatos& ad = a.yo;
    ad.LeeConexion().Errors().Clear();
    // The target table is taken from the query text; a text without a recognisable table cannot be
    // updated.
    const QString tabla = TablaDeConsulta(d.sql);
    if (tabla.isEmpty())
        Error(kNoActualizable,
              QStringLiteral("No se reconoce la tabla de la consulta: no se puede actualizar."));
    auto literal = [&ad](const QVariant& v) {
        // Invalid and null values both become NULL.
        return !v.isValid() || v.isNull() ? QStringLiteral("NULL") : ad.FormateaValorSQL(v, Marcador(v));
    };
    const size_t n = d.Nombres().size();
    QString sql;
    if (d.edicion == Impl::Edicion::Nueva) {
        QStringList columnas;
        QStringList valores;
        for (size_t i = 0; i < n; ++i) {
            if (!d.asignado[i])
                continue;
            columnas << Identificador(d.Nombres()[i]);
            valores << literal(d.valores[i]);
        }
        // With no field assigned, the row is inserted with its defaults. Otherwise only the
        // assigned columns go in, as in INSERT INTO t (a,b) VALUES (…,…).
        sql = columnas.isEmpty()
                  ? QStringLiteral("INSERT INTO ") + tabla + QStringLiteral(" DEFAULT VALUES")
                  : QStringLiteral("INSERT INTO ") + tabla + QStringLiteral(" (") + columnas.join(u',') +
                        QStringLiteral(") VALUES (") + valores.join(u',') + u')';
    } else {
        QStringList cambios;
        for (size_t i = 0; i < n; ++i)
            if (d.asignado[i])
                cambios << Identificador(d.Nombres()[i]) + QStringLiteral(" = ") + literal(d.valores[i]);
        // Ending an edit that changed nothing sends no statement.
        if (cambios.isEmpty()) {
            d.edicion = Impl::Edicion::Ninguna;
            return;
        }
        // The key is looked up once per opened text, since TomaFilas and CierraInterno reset it. A
        // failed lookup is cached as an empty key.
        if (!d.clave) {
            // The row is found by its primary key; without one, by every value it was read with.
            QString nombre = tabla;
            if (a.sqlite && d.traducir)
                nombre = TablaDeConsulta(a.Traduce(QStringLiteral("SELECT * FROM ") + tabla));
            else if (d.traducir)
                nombre = a.ParaMotor(tabla);
            try {
                d.clave = a.motor->ClavePrimaria(SinDelimitar(nombre));
            } catch (const Fallas&) {
                d.clave = std::vector<QString>{};
            }
        }
        // If any key column is missing from the result, the key is dropped and every column is
        // used to find the row.
        std::vector<int> claves;
        for (const QString& c : *d.clave) {
            const int i = d.encabezado->indice.Busca(c);
            if (i < 0) {
                claves.clear();
                break;
            }
            claves.push_back(i);
        }
        if (claves.empty())
            for (size_t i = 0; i < n; ++i)
                claves.push_back(static_cast<int>(i));
        QStringList condicion;
        // The condition uses the values as read, not the edited ones. A null original becomes IS
        // NULL, as in UPDATE t SET b = … WHERE id = 7.
        const std::vector<QVariant>& original = d.filas[static_cast<size_t>(d.pos)];
        for (int i : claves) {
            const QVariant& v = original[static_cast<size_t>(i)];
            const QString columna = Identificador(d.Nombres()[static_cast<size_t>(i)]);
            condicion << (!v.isValid() || v.isNull() ? columna + QStringLiteral(" IS NULL")
                                                     : columna + QStringLiteral(" = ") + literal(v));
        }
        sql = QStringLiteral("UPDATE ") + tabla + QStringLiteral(" SET ") +
              cambios.join(QStringLiteral(", ")) + QStringLiteral(" WHERE ") +
              condicion.join(QStringLiteral(" AND "));
    }
    qint64 afectados = 0;
    try {
        afectados = a.EjecutaSentencia(sql, nullptr, true);
    } catch (const Fallas& f) {
        a.Lanza(f, QStringLiteral("Update"));
    }
    if (d.edicion == Impl::Edicion::Actual) {
        // An edit must touch exactly one row. Zero or several raise kFilaNoUbicada and leave the
        // edit pending.
        if (afectados != 1)
            a.Lanza(Fallas{{{kFilaNoUbicada,
                             QStringLiteral("No se encuentra la fila para actualizarla: sus valores "
                                            "cambiaron desde que se leyó.")}}},
                    QStringLiteral("Update"));
        // The cached row takes the written values, so later reads match the table.
        d.filas[static_cast<size_t>(d.pos)] = std::move(d.valores);
    } else {
        // A new row is appended and becomes current, which clears bof and eof.
        d.filas.push_back(std::move(d.valores));
        d.pos = static_cast<qint64>(d.filas.size()) - 1;
        d.bof = d.eof = false;
    }
    d.valores.clear();
    d.asignado.clear();
    d.edicion = Impl::Edicion::Ninguna;
}
