/*
 * Reads scale labels: checks that a text has a label's shape, cuts the 11-character window out of
 * it and, through the layout a site's setting names, decodes the article code and a weight,
 * quantity or amount. LeeEtiquetaBalanza first runs EsEtiquetaBalanza, then picks a layout with
 * MascaraDe and reads the digit fields with LeeDigitos. Quantities and amounts are divided by what
 * DivisorEAN makes of the decimals setting; weights are not.
 */
#include "EtiquetaBalanza.h"

#include "ErrorSistema.h"
#include "Recorte.h"
#include "Regional.h"

#include <QStringList>
#include <array>

namespace {

enum class Valor { Importe, Peso, Cantidad };

// Positions are 1-based within the 11-character window.
struct Mascara {
    const char* texto;
    int codigoDesde;
    int codigoLargo;
    int valorDesde; // 0: from 6 on a 12-character label, from 7 on a 13-character one
    Valor valor;
    bool importeConSigno; // the T masks with a "0" in front sign their amount
    bool codigoComoNumero;
};

// In the order they are compared with the setting.
constexpr std::array<Mascara, 15> kMascaras{{
    {"0CCCCCTTTTT", 2, 5, 7, Valor::Importe, true, false},
    {"CCCCCTTTTTT", 1, 5, 0, Valor::Importe, true, false},
    {"CCCC0TTTTTT", 1, 4, 6, Valor::Importe, true, false},
    {"CCCCCCTTTTT", 1, 6, 7, Valor::Importe, false, false},
    {"CCCCC0PPPPP", 1, 5, 7, Valor::Peso, true, false},
    {"CCCCC0QQQQQ", 1, 5, 7, Valor::Cantidad, true, false},
    {"CCCCCCPPPPP", 1, 6, 7, Valor::Peso, true, false},
    {"CCCCCTTTTT", 2, 5, 7, Valor::Importe, false, false},
    {"CCCCTTTTT", 3, 4, 7, Valor::Importe, false, false},
    {"CCCCCCQQQQQ", 1, 6, 7, Valor::Cantidad, true, true},
    {"00CCCCPPPPP", 3, 4, 7, Valor::Peso, true, false},
    {"00CCCCQQQQQ", 3, 4, 7, Valor::Cantidad, true, false},
    {"0CCCCCPPPPP", 2, 5, 7, Valor::Peso, true, false},
    {"0CCCCCQQQQQ", 2, 5, 7, Valor::Cantidad, true, false},
    {"CCCCCPPPPPP", 2, 5, 7, Valor::Peso, true, false},
}};

// Digits read as the currency conversion reads a text: anything else gives 0; nothing when the
// number is beyond the currency's range ("9E99" is numeric text).
std::optional<Moneda> LeeDigitos(const QString& texto) {
    try {
        // Non-numeric text yields a default Moneda rather than none; only an ErrorSistema from
        // LeeMoneda (an out-of-range number) yields none.
        return Regional::LeeMoneda(texto).value_or(Moneda());
    } catch (const ErrorSistema&) {
        return std::nullopt;
    }
}

// The layout a site's setting names (any case), none for an unknown one. A site keeps one: the
// last one found serves every label of an import.
const Mascara* MascaraDe(const QString& tipoEAN) {
    // Per-thread cache of the last setting asked for and its layout. An unknown setting is cached
    // as null too, so the same text again skips the scan; matching takes the first equal entry in
    // kMascaras order.
    thread_local QString tipoHallado;
    thread_local const Mascara* mascara = nullptr;
    if (tipoEAN != tipoHallado) {
        mascara = nullptr;
        for (const Mascara& m : kMascaras) {
            if (tipoEAN.compare(QLatin1String(m.texto), Qt::CaseInsensitive) == 0) {
                mascara = &m;
                break;
            }
        }
        tipoHallado = tipoEAN;
    }
    return mascara;
}

} // namespace

const QStringList& MascarasEAN() {
    static const QStringList lista = [] {
        QStringList l;
        for (const Mascara& m : kMascaras)
            l << QString::fromLatin1(m.texto);
        return l;
    }();
    return lista;
}

bool EsEtiquetaBalanza(const QString& texto) {
    const qsizetype largo = texto.size();
    const qsizetype recortado = RecortaBlancos(texto).size();
    // The 13- and 14-character forms measure the untrimmed text, while the forms starting with '0'
    // measure it without blanks. EsNumero then checks the whole text, blanks included.
    const bool forma = (largo == 13 && texto.startsWith(QLatin1Char('2'))) ||
                       (largo == 14 && texto.startsWith(QLatin1String("-2"))) ||
                       (recortado == 12 && texto.startsWith(QLatin1Char('0'))) ||
                       (recortado == 13 && texto.startsWith(QLatin1String("-0"))) ||
                       (recortado == 13 && texto.startsWith(QLatin1Char('0')));
    return forma && Regional::EsNumero(texto);
}

std::optional<int> DivisorEAN(const QString& decimalesEAN) {
    const std::optional<Moneda> decimales = LeeDigitos(RecortaBlancos(decimalesEAN));
    if (!decimales)
        return std::nullopt;
    static constexpr int kDivisores[] = {1, 10, 100, 1000, 10000};
    // Settings 0 to 4 give divisors 1 to 10000; any other value, such as 5 or 2.5, gives none.
    for (int n = 0; n < 5; ++n) {
        if (*decimales == Moneda::DeEntero(n))
            return kDivisores[n];
    }
    return std::nullopt;
}

std::optional<EtiquetaBalanza> LeeEtiquetaBalanza(const QString& texto, const QString& tipoEAN,
                                                  const QString& decimalesEAN) {
    if (!EsEtiquetaBalanza(texto))
        return std::nullopt;

    // A label typed with blanks after it is read as the label it is.
    QString e = RecortaBlancos(texto);
    EtiquetaBalanza r;
    int d = 2;
    // Traces: "-012345678901" loses its '-' and becomes 12 characters, so d = 1. "-2123451234567"
    // is caught at the 14-character step and gets d = 2. A plain "2123451234567" keeps d = 2, so
    // the window skips its first digit.
    if (e.size() == 13 && e.startsWith(QLatin1Char('-'))) {
        e.remove(0, 1);
        d = 1;
        r.signo = -1;
    }
    if (e.size() == 13 && e.startsWith(QLatin1Char('0'))) {
        d = 2;
        r.signo = 1;
    }
    if (e.size() == 14 && e.startsWith(QLatin1Char('-'))) {
        e.remove(0, 1);
        d = 2;
        r.signo = -1;
    }
    if (e.size() == 12)
        d = 1;
    // The 11 characters from position d; the character after the window, on both 12- and
    // 13-character labels, is not read.
    const QString ventana = e.mid(d - 1, 11);

    // With no setting, or one naming no layout, the label is returned undecoded: only its sign is
    // set.
    if (tipoEAN.isEmpty())
        return r;
    const Mascara* mascara = MascaraDe(tipoEAN);
    if (!mascara)
        return r;

    r.decodificada = true;
    r.codigo = ventana.mid(mascara->codigoDesde - 1, mascara->codigoLargo);
    // The code is rewritten as the number's text; if it cannot be read, there is no label at all.
    if (mascara->codigoComoNumero) {
        const std::optional<Moneda> codigo = LeeDigitos(r.codigo);
        if (!codigo)
            return std::nullopt;
        r.codigo = codigo->Texto();
    }

    // Only "CCCCCTTTTTT" has 0 here. The value runs from its start to the window's end.
    const int desde = mascara->valorDesde != 0 ? mascara->valorDesde : (e.size() == 12 ? 6 : 7);
    const std::optional<Moneda> leidos = LeeDigitos(ventana.mid(desde - 1));
    if (!leidos)
        return std::nullopt;
    const Moneda digitos = *leidos;
    const int signo = r.signo;

    // Weights are always in thousandths, e.g. digits "01250" give 1.25 times the sign. A bad
    // decimals setting therefore never stops a weight label.
    if (mascara->valor == Valor::Peso) {
        r.cantidad = digitos.ADoble() / 1000 * signo;
        return r;
    }
    const std::optional<int> divisor = DivisorEAN(decimalesEAN);
    // Raised only for quantity and amount layouts, which need the divisor.
    if (!divisor) {
        throw ErrorSistema(5,
                           QStringLiteral("DECIMALESEAN no válido para leer la etiqueta de balanza: \"%1\"")
                               .arg(decimalesEAN),
                           QStringLiteral("BuscaArticulo"));
    }
    if (mascara->valor == Valor::Cantidad) {
        r.cantidad = digitos.ADoble() / *divisor * signo;
        return r;
    }
    // With decimals "2", digits "01250" give 12.50. The amount is negated only for layouts marked
    // importeConSigno, and the quantity becomes the sign itself (1 or -1).
    Moneda importe = digitos / Moneda::DeEntero(*divisor);
    if (mascara->importeConSigno && signo < 0)
        importe = -importe;
    r.importe = importe;
    r.cantidad = signo;
    return r;
}
