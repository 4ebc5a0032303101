/*
 * Implements the helpers that the numbering and entry look-ups share: quoting and number formats
 * for SQL text, reading field values as numbers, comparing days, telling the user a voucher type's
 * ranges are used up, and the RAISERROR checks a saving batch carries. Pasos runs its statements
 * while a TransaccionDelLlamador is held, and sends each failure to the central handler under the
 * routine's name.
 */
#include "NumeracionInterno.h"

#include "AccesoDatos.h"
#include "Globales.h"
#include "Interaccion.h"
#include "Regional.h"
#include "TraductorSql.h"
#include "Transacciones.h"

#include <QGuiApplication>
#include <cmath>

namespace numeracion {

QString Txt(const QString& valor) {
    return AD().FormateaValorSQL(valor, QStringLiteral("'"));
}

double Numero(const QVariant& valor) {
    if (valor.isNull())
        return 0;
    bool ok = false;
    const double d = valor.toDouble(&ok);
    // A value that does not convert directly, such as text in the regional format, is read through
    // ValNumero.
    return ok ? d : ValNumero(valor.toString());
}

QString Ceros(double valor, int digitos) {
    // Rounds before padding: Ceros(42.6, 4) gives "0043". A value with more digits than `digitos`
    // is written whole.
    return QStringLiteral("%1").arg(static_cast<qint64>(std::llround(valor)), digitos, 10, QLatin1Char('0'));
}

QString Decimal(double valor) {
    // Whole values under 1e15 are written as integers, so 12.0 gives "12". Other values use 15
    // significant digits, so 0.1 gives "0.1".
    if (std::nearbyint(valor) == valor && std::fabs(valor) < 1e15)
        return QString::number(static_cast<qint64>(valor));
    return QString::number(valor, 'g', 15);
}

double NumeroDeIdentidad(const QVariant& identidad) {
    return ValNumero(identidad.toString().mid(4, 8));
}

int ComparaFechas(const QString& a, const QString& b) {
    // Expiry counts whole days: the date part of the ISO text.
    const auto dia = [](const QString& t) {
        const QString limpio = t.trimmed();
        // Text that FechaLiteralAIso cannot convert is compared as trimmed, and left(10) keeps
        // only the yyyy-MM-dd part.
        return FechaLiteralAIso(limpio).value_or(limpio).left(10);
    };
    const int c = QString::compare(dia(a), dia(b), Qt::CaseInsensitive);
    // Reduces the comparison's signed result to -1, 0 or 1.
    return (c > 0) - (c < 0);
}

void AvisaTalonariosUtilizados(const QString& TC) {
    interaccion().MsgBox(QStringLiteral("Todos los talonarios del comprobante ") + TC +
                             QStringLiteral(" se encuentran utilizados, debe dar de alta un nuevo "
                                            "talonario para el comprobante ") +
                             TC,
                         Estilo::SoloAceptar, QGuiApplication::applicationDisplayName());
}

QString Raiserror(const QString& mensaje) {
    // The server reads the message as a format, where "%%" is one "%".
    return QStringLiteral(" RAISERROR(") + Txt(QString(mensaje).replace(u'%', QStringLiteral("%%"))) +
           QStringLiteral(", 16, 1)");
}

QString ControlNumeroTomado(const QString& tabla, const QString& condicion, const QString& mensaje) {
    return QStringLiteral("IF EXISTS(SELECT * FROM ") + tabla +
           QStringLiteral(" WITH (UPDLOCK, HOLDLOCK) WHERE ") + condicion + u')' + Raiserror(mensaje);
}

bool Pasos(const QString& rutina, std::initializer_list<Paso> pasos) {
    // Lives until EjecutaPasos returns, so it spans every step, and each failure reaches the
    // handler as its Explica words it.
    const TransaccionDelLlamador llamador;
    return EjecutaPasos(pasos, [&rutina](const ErrorSistema& e) {
        return AD().GestionaError(TransaccionDelLlamador::Explica(e), rutina);
    });
}

} // namespace numeracion
