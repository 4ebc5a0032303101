#include "Transacciones.h"

#include "AccesoDatos.h"
#include "Configuracion.h"
#include "Formatos.h"
#include "Globales.h"
#include "Interaccion.h"
#include "Registros.h"
#include "Reloj.h"
#include "ValoresConfiguracion.h"

#include <QGuiApplication>
#include <algorithm>
#include <optional>

void ConfirmaTransacciones() {
    qint32 abiertas = 0;
    try {
        abiertas = AD().ProfundidadTransaccion();
    } catch (const ErrorSistema&) {
        return;
    }
    for (qint32 i = 0; i < abiertas; ++i) {
        try {
            AD().EjecutaSQL(QStringLiteral("COMMIT TRANSACTION"));
        } catch (const ErrorSistema&) {
            // reported below from the connection's list
        }
        // The words are copied: a statement run while the box is up empties the list.
        const Errores& errores = AD().LeeConexion().Errors();
        if (errores.Count() > 0) {
            const QString palabras = errores.Item(0).Description;
            interaccion().MsgBox(palabras, Estilo::SoloAceptar, QGuiApplication::applicationDisplayName());
        }
    }
}

namespace {

// The depth of AD()'s transaction; -1, the error list emptied, when it cannot be read.
int Profundidad() {
    try {
        return AD().ProfundidadTransaccion();
    } catch (const ErrorSistema&) {
        AD().LeeConexion().Errors().Clear();
        return -1;
    }
}

// Runs `sql`; false when the database refused it.
bool Envia(const QString& sql) {
    try {
        AD().EjecutaSQL(sql);
        return true;
    } catch (const ErrorSistema&) {
        return false;
    }
}

// Back to savepoint `punto` while the caller's transaction may still hold it: also when its
// depth could not be read, which a way back that works tells again. `nivel` is the depth then.
bool VuelveAlGuardado(const QString& punto, int nivelLlamador, int& nivel) {
    if (nivel >= 0 && nivel < nivelLlamador)
        return false;
    if (!Envia(QStringLiteral("ROLLBACK TRANSACTION ") + punto))
        return false;
    if (nivel < 0)
        nivel = Profundidad();
    return nivel >= nivelLlamador;
}

const TransaccionDelLlamador* gCamino = nullptr;

} // namespace

FinLlamador DeshaceTexto(const QString& punto, int nivelLlamador, bool guardado) {
    FinLlamador fin = FinLlamador::Sigue;
    int nivel = nivelLlamador == 0 ? 0 : Profundidad();
    if (nivelLlamador == 0) {
        Envia(QStringLiteral("ROLLBACK TRANSACTION"));
        fin = FinLlamador::Deshecha;
    } else if (!guardado) {
        // Nothing of the text ran.
        fin = nivel < 0               ? FinLlamador::Desconocida
              : nivel < nivelLlamador ? FinLlamador::Cerrada
                                      : FinLlamador::Sigue;
    } else if (!VuelveAlGuardado(punto, nivelLlamador, nivel)) {
        // Ended, unread or with no way back: nothing half of the text may wait for the caller's
        // COMMIT.
        const bool deshecha = nivel == 0 || Envia(QStringLiteral("ROLLBACK TRANSACTION"));
        fin = nivel < 0 && !deshecha ? FinLlamador::Desconocida : FinLlamador::Deshecha;
    } else {
        // Back to the savepoint the depth stays: the text's own levels are closed.
        for (int n = nivel; n > nivelLlamador; --n)
            Envia(QStringLiteral("COMMIT TRANSACTION"));
    }
    AD().LeeConexion().Errors().Clear();
    return fin;
}

QString PalabrasFinLlamador(FinLlamador fin) {
    if (fin == FinLlamador::Deshecha)
        return QStringLiteral("La transacción en curso se deshizo entera: no quedó grabado nada de ella.");
    if (fin == FinLlamador::Desconocida)
        return QStringLiteral(
            "No se pudo saber si la transacción en curso sigue abierta: debe verificarse qué "
            "quedó grabado de ella.");
    return {};
}

TransaccionDelLlamador::TransaccionDelLlamador()
    : nivel_(gCamino ? gCamino->nivel_ : std::max(0, Profundidad())), anterior_(gCamino) {
    gCamino = this;
}

TransaccionDelLlamador::TransaccionDelLlamador(int nivel) : nivel_(nivel), anterior_(gCamino) {
    gCamino = this;
}

TransaccionDelLlamador::~TransaccionDelLlamador() {
    gCamino = anterior_;
}

ErrorSistema TransaccionDelLlamador::Explica(const ErrorSistema& e) {
    if (!gCamino || gCamino->nivel_ <= 0)
        return e;
    const QString deshecha = PalabrasFinLlamador(FinLlamador::Deshecha);
    const QString desconocida = PalabrasFinLlamador(FinLlamador::Desconocida);
    if (e.Descripcion().contains(deshecha) || e.Descripcion().contains(desconocida))
        return e; // told once
    const int nivel = Profundidad();
    if (nivel >= gCamino->nivel_)
        return e;
    return ErrorSistema(
        e.Numero(), e.Descripcion().trimmed() + QStringLiteral("\r\n") + (nivel < 0 ? desconocida : deshecha),
        e.Origen());
}

namespace {

QDateTime AlSegundo(const QDateTime& momento) {
    return QDateTime(momento.date(),
                     QTime(momento.time().hour(), momento.time().minute(), momento.time().second()));
}

} // namespace

QDateTime FechaRespaldoServidor() {
    if (gUtilizarFechaDia)
        if (const auto fecha = LeeFechaTexto(Cfg(QStringLiteral("FECHAOPERHASTA"))))
            return *fecha;
    return Ahora();
}

QDateTime FechaServidor() {
    std::optional<QDateTime> fecha;
    try {
        Registros rs;
        AD().ObtieneRecordset(QStringLiteral("select  getDate() as fecha"), rs);
        if (!rs.Eof()) {
            const QVariant v = rs.Fields(QStringLiteral("Fecha"));
            if (v.typeId() == QMetaType::QDateTime)
                fecha = AlSegundo(v.toDateTime());
            else if (const auto leida = LeeFechaTexto(v.toString()))
                fecha = AlSegundo(*leida);
        }
        AD().CierraRecordset(rs);
    } catch (const ErrorSistema&) {
        // a failed query takes the fallback below, never the empty date
    }
    return fecha ? *fecha : FechaRespaldoServidor();
}
