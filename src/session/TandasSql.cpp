#include "TandasSql.h"

#include "AccesoDatos.h"
#include "ErrorSistema.h"
#include "ErroresSqlServer.h"
#include "Globales.h"
#include "Interaccion.h"
#include "Recorte.h"
#include "Registros.h"
#include "ReportaError.h"
#include "Transacciones.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace {

std::function<void()>& AntesDeConfirmar() {
    static std::function<void()> accion;
    return accion;
}
[[maybe_unused]] const bool registrado = RegistraReinicioSesion([] { AntesDeConfirmar() = nullptr; });

const QString kCR = QStringLiteral("\r");

// What `accion` raised, as the system's error; nothing when it ran.
template <class F> std::optional<ErrorSistema> SinError(F&& accion) {
    try {
        accion();
    } catch (const ErrorSistema& e) {
        return e;
    } catch (const std::exception& e) {
        return ComoErrorSistema(e);
    }
    return std::nullopt;
}

// Runs one statement with its failure ignored: what counts is the connection's error list.
// The exception is returned for a failure that left the list empty.
std::optional<ErrorSistema> EjecutaSinError(const QString& sql) {
    return SinError([&sql] { AD().EjecutaSQL(sql); });
}

// The refusal of the last call: from the error list, or from the raised error when the list is
// empty. Clears the list.
struct Rechazo {
    bool hay = false;
    long numero = 0;
    QString lineas;
    QString primeraDescripcion;
    QStringList palabras; // a number another station stored first, told in words

    // The transaction ended since: the data layer's words that it stays open are no longer true.
    // Whether they were there.
    bool QuitaSigueAbierta() {
        const QString sigue = QString::fromUtf8(kTransaccionSigueAbierta);
        const bool habia = lineas.contains(sigue) || primeraDescripcion.contains(sigue);
        for (QString* t : {&lineas, &primeraDescripcion}) {
            t->replace(u' ' + sigue, QString());
            t->replace(sigue, QString());
        }
        return habia;
    }
};

// What the user is told when another station stored the same voucher number first.
const QString kNumeroTomado = QStringLiteral("El número del comprobante ya fue tomado por otro puesto: no se "
                                             "grabó nada. Vuelva a grabar y se tomará el siguiente número.");

Rechazo LeeRechazo(const std::optional<ErrorSistema>& lanzado) {
    Rechazo r;
    Errores& errores = AD().LeeConexion().Errors();
    const int cuenta = errores.Count();
    if (cuenta > 0) {
        r.hay = true;
        r.numero = errores.Item(0).NativeError;
        r.primeraDescripcion = errores.Item(0).Description;
        // The server closes every refused statement's errors with one entry of its own.
        const int ultima = cuenta == 1 ? 0 : cuenta - 2;
        std::vector<ErrorBD> lista;
        for (int i = 0; i < cuenta; ++i) {
            const ErrorBD& e = errores.Item(i);
            if (i <= ultima)
                r.lineas += LineaErrorBD(e.NativeError, e.Description);
            lista.push_back(e);
        }
        // The words look at every entry: two checks refused leave no trailing entry after them.
        r.palabras = PalabrasDeRechazo(lista, kNumeroTomado).palabras;
        errores.Clear();
    } else if (lanzado) {
        r.hay = true;
        r.numero = lanzado->Numero();
        r.primeraDescripcion = lanzado->Descripcion();
        r.lineas = LineaErrorBD(lanzado->Numero(), lanzado->Descripcion());
    }
    return r;
}

const QString kPunto = QStringLiteral("TandaSql");

// One run of a batch: its text, what the database refused and where the caller's transaction
// stands.
class Ejecucion {
public:
    Ejecucion(const QStringList& sentencias, bool ignoraDuplicados, bool ignoraReferencias, bool mostrar)
        : ignoraDuplicados_(ignoraDuplicados), ignoraReferencias_(ignoraReferencias), mostrar_(mostrar) {
        // A template's batch holds thousands of statements: one buffer, no copies.
        qsizetype largo = 0;
        for (const QString& sentencia : sentencias)
            largo += 1 + sentencia.size();
        cuerpo_.reserve(largo);
        for (const QString& sentencia : sentencias)
            if (TieneTexto(sentencia)) {
                cuerpo_ += kCR;
                cuerpo_ += sentencia;
            }
    }
    bool Vacia() const { return cuerpo_.isEmpty(); }
    // "BEGIN TRANSACTION " CR CR, the statements, CR: the same text however often it is built.
    const QString& Texto() {
        static const QString kInicio = QStringLiteral("BEGIN TRANSACTION ") + kCR + kCR;
        texto_.clear();
        texto_.reserve(kInicio.size() + cuerpo_.size() + 1);
        texto_ += kInicio;
        texto_ += cuerpo_;
        texto_ += kCR;
        return texto_;
    }
    // The caller's depth (the server's, however it was opened), read once before anything is
    // sent. False when it cannot be read: nothing is sent, and the failure is the refusal, with
    // no undo to run and the caller's transaction told as unknown.
    bool LeeNivel() {
        const auto lanzado = SinError([this] { nivelLlamador_ = AD().ProfundidadTransaccion(); });
        if (!lanzado)
            return true;
        rechazo_ = LeeRechazo(lanzado);
        nivelLlamador_ = -1;
        fin_ = FinLlamador::Desconocida;
        cerrado_ = true;
        return false;
    }
    // Sends the batch; inside a transaction of the caller's, after a savepoint that a refusal
    // goes back to.
    void Envia() {
        if (nivelLlamador_ > 0) {
            rechazo_ = LeeRechazo(EjecutaSinError(QStringLiteral("SAVE TRANSACTION ") + kPunto));
            guardado_ = !rechazo_.hay;
            if (!guardado_)
                return; // nothing of the batch is sent after a refused savepoint
        }
        enviado_ = true;
        rechazo_ = LeeRechazo(EjecutaSinError(texto_));
    }
    void Confirma() {
        if (AntesDeConfirmar())
            AntesDeConfirmar()();
        rechazo_ = LeeRechazo(EjecutaSinError(QStringLiteral("COMMIT TRANSACTION")));
        cerrado_ = !rechazo_.hay;
    }
    const Rechazo& Rechazado() const { return rechazo_; }
    // Undone once, however the run ended.
    FinLlamador Deshace() {
        if (!cerrado_)
            fin_ = DeshaceTexto(kPunto, nivelLlamador_, guardado_);
        cerrado_ = true;
        // The depth was read just before the savepoint: only its refusal can have ended the
        // caller's transaction since, and the server ends one only by rolling it back.
        return fin_ == FinLlamador::Cerrada ? FinLlamador::Deshecha : fin_;
    }
    // Left halfway: the batch must not stay open for a later commit.
    bool Pendiente() const { return enviado_ && !cerrado_; }
    // A refusal (of the batch or of its commit): rolled back, recorded and, unless quiet, shown.
    // The words of what became of the caller's transaction come once.
    QString Revierte() {
        const FinLlamador fin = Deshace();
        const bool dichoAbierta = fin != FinLlamador::Sigue && rechazo_.QuitaSigueAbierta();
        QString mensajes = rechazo_.lineas;
        if ((ignoraDuplicados_ && sqlserver::EsClaveDuplicada(rechazo_.numero)) ||
            (ignoraReferencias_ && rechazo_.numero == sqlserver::kConflictoRestriccion)) {
            mensajes = rechazo_.primeraDescripcion;
            rechazo_.lineas.clear();
        }
        QString proceso = NombreEjecutable();
        RegistraErrorBD(texto_, proceso, static_cast<qint32>(rechazo_.numero), rechazo_.lineas);
        // A number taken is told in words alone; the database's lines stay in the error row.
        if (!rechazo_.palabras.isEmpty() && TieneTexto(rechazo_.lineas))
            mensajes = rechazo_.palabras.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
        if (const QString palabras = PalabrasFinLlamador(fin);
            !palabras.isEmpty() && (nivelLlamador_ != 0 || dichoAbierta))
            mensajes += palabras + QStringLiteral("\r\n");
        if (TieneTexto(rechazo_.lineas) && mostrar_)
            interaccion().MsgBox(mensajes, Estilo::SoloAceptar | Estilo::Critico,
                                 QStringLiteral("Aviso al Operador!"));
        return mensajes;
    }

private:
    QString cuerpo_;
    QString texto_;
    Rechazo rechazo_;
    bool ignoraDuplicados_;
    bool ignoraReferencias_;
    bool mostrar_;
    bool enviado_ = false;
    bool cerrado_ = false;
    int nivelLlamador_ = 0;
    bool guardado_ = false;
    FinLlamador fin_ = FinLlamador::Sigue;
};

} // namespace

QString LineaErrorBD(long numero, const QString& descripcion) {
    return QString::number(numero) + QStringLiteral(" : ") + descripcion + QStringLiteral("\r\n");
}

// A duplicate key of the register of used numbers or of the stock movements (the server names
// their tables, the embedded database the views'), or a check of the saving batch that says so.
bool EsNumeroTomado(long numero, const QString& descripcion) {
    if (numero == sqlserver::kErrorUsuario)
        return descripcion.contains(QLatin1StringView(kTomadoPorOtro));
    return sqlserver::EsClaveDuplicada(numero) &&
           (descripcion.contains(QLatin1StringView("CTROL_CPTE"), Qt::CaseInsensitive) ||
            descripcion.contains(QLatin1StringView("MV_STOCK"), Qt::CaseInsensitive));
}

PalabrasRechazo PalabrasDeRechazo(const std::vector<ErrorBD>& errores, const QString& clave) {
    PalabrasRechazo r;
    QStringList sinArreglo;
    for (const ErrorBD& e : errores) {
        if (EsNumeroTomado(e.NativeError, e.Description)) {
            // A check of the batch says it in its own words; a key refused the row.
            const QString dicho = e.NativeError == sqlserver::kErrorUsuario ? e.Description : clave;
            if (!r.palabras.contains(dicho))
                r.palabras << dicho;
        } else if (e.NativeError == sqlserver::kErrorUsuario &&
                   e.Description.contains(QLatin1StringView(kTablasDistintas)) &&
                   !sinArreglo.contains(e.Description)) {
            sinArreglo << e.Description;
        }
    }
    r.tomado = !r.palabras.isEmpty() && sinArreglo.isEmpty();
    // Saving again would take another number and be refused the same way: only what must be
    // mended is told.
    if (!sinArreglo.isEmpty())
        r.palabras = sinArreglo;
    return r;
}

QString TextoNumeroTomado() {
    return kNumeroTomado;
}

void GActualizarDatoScript(const QStringList& sentencias, bool& hayError, qint32& numeroError,
                           bool ignoraDuplicados, bool ignoraReferencias, QString& tanda, QString& mensajes,
                           bool mostrar) {
    Ejecucion e(sentencias, ignoraDuplicados, ignoraReferencias, mostrar);
    hayError = false;
    if (e.Vacia())
        return;
    const auto revierte = [&] {
        hayError = true;
        mensajes = e.Revierte();
    };
    // Before any step, whose box would come up inside the caller's transaction and its locks:
    // an unknown depth sends nothing and is told as a refusal is.
    AD().LeeConexion().Errors().Clear();
    if (!e.LeeNivel()) {
        tanda = e.Texto();
        revierte();
        numeroError = static_cast<qint32>(e.Rechazado().numero);
        return;
    }
    const std::vector<Paso> pasos = {
        [&] { tanda = e.Texto(); },
        [&] {
            AD().LeeConexion().Errors().Clear();
            e.Envia();
        },
        [&] {
            if (e.Rechazado().hay)
                revierte();
        },
        [&] {
            if (hayError)
                return;
            e.Confirma();
            if (e.Rechazado().hay)
                revierte(); // a refused commit would otherwise be committed by whoever commits next
        },
        [&] { numeroError = static_cast<qint32>(e.Rechazado().numero); },
    };
    const bool completo = EjecutaPasos(pasos, [](const ErrorSistema& error) {
        return ReportaError(error, Estilo::AbortarReintentarIgnorar | Estilo::Critico,
                            QStringLiteral("GActualizarDatoScript"));
    });
    if (!completo && e.Pendiente()) {
        hayError = true;
        e.Deshace();
    }
}

void EstableceAntesDeConfirmar(std::function<void()> accion) {
    AntesDeConfirmar() = std::move(accion);
}
