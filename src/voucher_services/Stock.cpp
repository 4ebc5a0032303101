/*
 * Reads stock balances, converts article quantities and amounts between units through the
 * equivalence table, and fills a grid row's derived quantities. ConvierteCantidad and its inverse
 * ask IdArticuloTieneEquivalencias. That function takes the article's base unit from
 * ObtieneUnidadArticulo when no unit is given, and looks up coefficients through Coeficiente.
 * While a MemoriaEquivalencias lives, gMemoria points to its Datos, and these three lookups store
 * and reuse their answers there; without one, every call queries the database. The grid refresh
 * turns the row's quantity into packages, cubic metres and kilograms.
 */
#include "Stock.h"

#include "AccesoDatos.h"
#include "ColumnasArticulos.h"
#include "Configuracion.h"
#include "Globales.h"
#include "Grilla.h"
#include "Importacion.h"
#include "Regional.h"
#include "Registros.h"
#include "StockInterno.h"
#include "Utilidades.h"
#include "ValoresConfiguracion.h"

#include <QHash>
#include <optional>

using namespace stock_interno;

struct MemoriaEquivalencias::Datos {
    QHash<QString, QString> unidades;                     // by article
    // A stored empty optional records that no row exists, so a missing equivalence is not queried
    // again.
    QHash<QString, std::optional<QVariant>> coeficientes; // by article and units; nothing: no row
    // The answers of IdArticuloTieneEquivalencias that ran without an error, by article, unit
    // given and destination: a long load converts the same article's units on every line.
    struct Respuesta {
        bool resultado = false;
        QString operador;
        QString origen;
        double coeficiente = 0;
        bool sinUnidad = false;
    };
    // The origin in the key is the one the caller passed, empty included, before it is written
    // back.
    struct Pregunta {
        QString articulo, origen, destino;
        friend bool operator==(const Pregunta&, const Pregunta&) = default;
        friend size_t qHash(const Pregunta& p, size_t semilla) {
            return qHashMulti(semilla, p.articulo, p.origen, p.destino);
        }
    };
    QHash<Pregunta, Respuesta> respuestas;
};

namespace {

// Null when no MemoriaEquivalencias is alive. A nested instance installs a fresh, empty Datos and
// restores the outer one on destruction, so an inner instance starts with no entries.
MemoriaEquivalencias::Datos* gMemoria = nullptr;

// The coefficient of the first equivalence row from one unit to the other; nothing when there
// is none.
std::optional<QVariant> Coeficiente(const QString& articulo, const QString& desde, const QString& hacia) {
    QString clave;
    if (gMemoria) {
        // U+001F between the parts keeps article "AB" with units "C" and "D" apart from article
        // "A" with units "BC" and "D".
        clave = articulo + QChar(0x1F) + desde + QChar(0x1F) + hacia;
        const auto i = gMemoria->coeficientes.constFind(clave);
        if (i != gMemoria->coeficientes.constEnd())
            return i.value();
    }
    Registros rs;
    AD().ObtieneRecordset(SqlEquivalencia(articulo, desde, hacia), rs);
    std::optional<QVariant> valor;
    if (!rs.Eof())
        valor = rs.Fields(QStringLiteral("Coeficiente"));
    // A failing query throws before this, so only lookups that were answered are kept.
    if (gMemoria)
        gMemoria->coeficientes.insert(clave, valor);
    return valor;
}

// Unit codes are filled to 4 before every query, so blanks around them never tell two units apart.
bool MismaUnidad(const QString& a, const QString& b) {
    return a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0;
}

// A numeric field the routine needs a value of: a null is the system's "invalid use of Null".
double CampoDoble(const QVariant& campo, const QString& rutina) {
    if (campo.isNull())
        throw ErrorSistema(94, QStringLiteral("Uso no válido de Null"), rutina);
    return UT().TextoADoble(campo);
}

} // namespace

void ControlStock(const QString& deposito, const QString& articulo, const QString& unidad, double& saldo) {
    // A blank article leaves saldo as the caller had it. So does a failing step, since the
    // assignment happens only when SaldoStock returns.
    if (articulo.trimmed().isEmpty())
        return;
    // One step: an opening the user skips leaves no set to read.
    Protegido(QStringLiteral("ControlStock"), {[&] { saldo = SaldoStock(deposito, articulo, unidad); }});
}

double SaldoStock(const QString& deposito, const QString& articulo, const QString& unidad) {
    Registros rs;
    AD().ObtieneRecordset(SqlControlStock(deposito, articulo, unidad, gUsaStockUdKg), rs);
    // No row reads as a balance of 0.
    return rs.Eof() ? 0.0 : UT().TextoADoble(UT().ValorCampo(rs.Fields(QStringLiteral("Stock"))));
}

// The previous pointer is kept so that the destructor can put it back.
MemoriaEquivalencias::MemoriaEquivalencias() : anterior_(gMemoria) {
    gMemoria = new Datos;
}

MemoriaEquivalencias::~MemoriaEquivalencias() {
    delete gMemoria;
    gMemoria = anterior_;
}

QString ObtieneUnidadArticulo(const QString& articulo) {
    if (gMemoria) {
        const auto i = gMemoria->unidades.constFind(articulo);
        if (i != gMemoria->unidades.constEnd())
            return i.value();
    }
    Registros rs;
    AD().ObtieneRecordset(SqlUnidadArticulo(articulo), rs);
    // The unit is trimmed before it is stored, so cached and fresh answers match.
    QString unidad = UT().ValorATexto(UT().ValorCampo(rs.Fields(QStringLiteral("IdUnidad")))).trimmed();
    if (gMemoria)
        gMemoria->unidades.insert(articulo, unidad);
    return unidad;
}

bool IdArticuloTieneEquivalencias(const QString& articulo, const QString& destino, QString& operador,
                                  QString& origen, double& coeficiente, bool& sinUnidad) {
    const QString rutina = QStringLiteral("IdArticuloTieneEquivalencias");
    // Built before any step runs, so the key holds the origin as given, not the base unit written
    // back later.
    const MemoriaEquivalencias::Datos::Pregunta clave{articulo, origen, destino};
    if (gMemoria) {
        const auto i = gMemoria->respuestas.constFind(clave);
        if (i != gMemoria->respuestas.constEnd()) {
            // Unsuccessful answers are stored with an empty operator. A hit therefore leaves the
            // caller's operador alone, as a fresh failed lookup does.
            if (!i->operador.isEmpty())
                operador = i->operador;
            origen = i->origen;
            coeficiente = i->coeficiente;
            sinUnidad = i->sinUnidad;
            return i->resultado;
        }
    }
    bool resultado = false;
    bool terminado = false;
    QString unidad;
    std::optional<QVariant> fila;
    int limpios = 0; // steps that ran to their end: every one, when no error was reported
    // Wraps each step so that the counter rises only when the step returns; a step that throws
    // into Protegido leaves the count short.
    const auto limpio = [&limpios](const Paso& paso) {
        return Paso([&limpios, paso] {
            paso();
            ++limpios;
        });
    };
    // Reads the row found by the step before. No row, or a search already finished, changes
    // nothing. A coefficient of 0 leaves terminado false, so the reverse direction is still tried.
    // A null coefficient raises error 94.
    const auto lee = [&](const char* op) {
        if (terminado || !fila)
            return;
        coeficiente = CampoDoble(*fila, rutina);
        if (coeficiente != 0) {
            operador = QLatin1String(op);
            resultado = true;
            terminado = true;
        }
    };
    Protegido(rutina, {limpio([&] {
                           coeficiente = 0;
                           sinUnidad = false;
                       }),
                       limpio([&] {
                           unidad = origen.trimmed().isEmpty() ? ObtieneUnidadArticulo(articulo) : origen;
                       }),
                       limpio([&] {
                           sinUnidad = unidad.trimmed().isEmpty();
                           // With no unit to start from, the search ends with resultado false.
                           terminado = sinUnidad;
                       }),
                       limpio([&] {
                           if (!terminado)
                               origen = unidad;
                       }),
                       limpio([&] {
                           // The direction origen to destino is tried first and gives "/". Only
                           // when it yields no non-zero coefficient is destino to origen tried,
                           // giving "*".
                           if (!terminado)
                               fila = Coeficiente(articulo, origen, destino);
                       }),
                       limpio([&] { lee("/"); }), limpio([&] {
                           if (!terminado)
                               fila = Coeficiente(articulo, destino, origen);
                       }),
                       limpio([&] { lee("*"); })});
    // A failed or interrupted search reports a coefficient of 0.
    if (!resultado)
        coeficiente = 0;
    // Only a run whose eight steps all returned is stored, so an answer cut short by an error is
    // asked again next time.
    if (gMemoria && limpios == 8)
        gMemoria->respuestas.insert(
            clave, {resultado, resultado ? operador : QString(), origen, coeficiente, sinUnidad});
    return resultado;
}

double ConvierteCantidad(const QString& articulo, QString& origen, double cantidad, const QString& destino) {
    // A zero quantity returns before any lookup, leaving origen unwritten; equal units do the
    // same.
    if (cantidad == 0)
        return 0;
    if (MismaUnidad(origen, destino))
        return cantidad;
    QString operador;
    double coeficiente = 0;
    bool sinUnidad = false;
    if (!IdArticuloTieneEquivalencias(articulo, destino, operador, origen, coeficiente, sinUnidad))
        return 0;
    double valor = 0;
    // Example: "/" with coefficient 12 turns 3 into 36, and "*" with 12 turns 36 into 3. The
    // result passes through Moneda for its rounding.
    if (operador == QLatin1String("*"))
        valor = cantidad / coeficiente;
    else if (operador == QLatin1String("/"))
        valor = coeficiente * cantidad;
    return Moneda::DeDoble(valor).ADoble();
}

double ConvierteCantidad(const QString& articulo, const QString& origen, double cantidad,
                         const QString& destino) {
    // The copy receives the written-back unit, so the caller's text stays as it was.
    QString copia = origen;
    return ConvierteCantidad(articulo, copia, cantidad, destino);
}

double ConvierteCantidadInversa(const QString& articulo, QString& unidadA, double cantidad,
                                const QString& unidadB) {
    if (cantidad == 0)
        return 0;
    if (MismaUnidad(unidadA, unidadB))
        return cantidad;
    QString operador;
    double coeficiente = 0;
    bool sinUnidad = false;
    // No equivalence gives the quantity back, where ConvierteCantidad gives 0.
    if (!IdArticuloTieneEquivalencias(articulo, unidadB, operador, unidadA, coeficiente, sinUnidad))
        return cantidad;
    // The operators work the opposite way to ConvierteCantidad: with "/" and 12, 36 goes back to
    // 3, with no rounding.
    if (operador == QLatin1String("*"))
        return coeficiente * cantidad;
    if (operador == QLatin1String("/"))
        return cantidad / coeficiente;
    return 0;
}

double ConvierteCantidadInversa(const QString& articulo, const QString& unidadA, double cantidad,
                                const QString& unidadB) {
    QString copia = unidadA;
    return ConvierteCantidadInversa(articulo, copia, cantidad, unidadB);
}

Moneda ConvierteImporte(Moneda importe, const QString& operador, double coeficiente) {
    // Example: "*" with 12 turns 10 into 120, and "/" turns 120 back into 10. An unknown operator
    // gives an empty Moneda.
    if (coeficiente == 0 || importe.EsCero())
        return importe;
    if (operador == QLatin1String("*"))
        return Moneda::DeDoble(importe.ADoble() * coeficiente);
    if (operador == QLatin1String("/"))
        return Moneda::DeDoble(importe.ADoble() / coeficiente);
    return {};
}

void RecalculaCantidadesGrilla(Grilla& grilla) {
    const int fila = grilla.Row();
    const auto celda = [&](int col) { return grilla.TextMatrix(fila, col); };
    const auto escribe = [&](int col, const QString& texto) { grilla.setTextMatrix(fila, col, texto); };
    const QString articulo = celda(col::CodigoArticulo);
    // Because convertida passes this const text to the const overload, a base unit written back is
    // dropped.
    const QString unidad = celda(col::Unidad).trimmed();
    const QString unidadEquiv = celda(col::UnidadEquivalente);
    const double cantidad = UT().TextoAMoneda(celda(col::Cantidad)).ADoble();
    const auto convertida = [&](const QString& hacia) {
        return Regional::TextoNumero(ConvierteCantidad(articulo, unidad, cantidad, hacia));
    };

    // Packages: a line that asks for its equivalence keeps what was entered.
    if (celda(col::PideEquivalencia) != QLatin1String("-1")) {
        // When the equivalent unit is already the package unit, the row's equivalent quantity is
        // copied instead of converted.
        if (MismaUnidad(unidadEquiv, gUnidadMedidaBL))
            escribe(col::CantidadBultos, celda(col::CantidadEquivalente));
        else
            escribe(col::CantidadBultos, convertida(gUnidadMedidaBL));
    }
    // Cubic metres and kilograms: the line's own quantity when it is already in that unit.
    const auto fija = [&](int destino, const QString& codigo) {
        // When the equivalent unit is the target, this writes the entered quantity if the line's
        // own unit is also the target, else the equivalent quantity. Otherwise the quantity is
        // converted, giving 0 when no equivalence exists.
        if (MismaUnidad(unidadEquiv, codigo)) {
            escribe(destino, MismaUnidad(unidadEquiv, celda(col::Unidad)) ? celda(col::Cantidad)
                                                                          : celda(col::CantidadEquivalente));
        } else {
            escribe(destino, convertida(codigo));
        }
    };
    fija(col::CantidadM3, gUnidadMedidaM3);
    fija(col::CantidadKg, gUnidadMedidaKG);
}

void ObtieneFormatoImportacion(QString& Formato, QString& Campos, QString& Separador) {
    // Copies the three parts of the layout named by the ImportaMov setting into the caller's
    // texts.
    const FormatoImportacion f = FormatoImportacionDe(Cfg(QStringLiteral("ImportaMov")));
    Formato = f.texto;
    Campos = f.campos;
    Separador = f.separador;
}
