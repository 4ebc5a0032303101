/*
 * Validates the cells typed into the current row of the template editor's line grid and fills the
 * rest of the row from the article master. Each Valida method hands its checks to PasosValidacion
 * as a list of steps and passes on its result. ValidaArticulo, once an article is accepted or
 * cleared, ends with CierraArticulo, which refreshes the stock figures, the base-unit quantity and
 * the line's mark. Every cell read and write goes through the grid's current row, so that row must
 * stay current while a line is validated. Balances come from PanelStock's template read when it
 * covers the line, else from ControlStock.
 */
#include "ValidacionLineas.h"

#include "AccesoDatos.h"
#include "BuscaArticulo.h"
#include "ColumnasArticulos.h"
#include "Formatos.h"
#include "Globales.h"
#include "LineasMarcadas.h"
#include "PanelStock.h"
#include "Regional.h"
#include "Registros.h"
#include "Stock.h"
#include "TextoCampo.h"
#include "Utilidades.h"

#include <functional>

ValidacionLineas::ValidacionLineas(Grilla& lineas, PanelStock& stock) : lineas_(lineas), stock_(stock) {}

// While on, DescripcionTipo keeps each type's description, so a repeated type costs one query.
// Turning it off drops the cache, and emplace on an existing cache starts it over empty.
void ValidacionLineas::RecuerdaTipos(bool recuerda) {
    if (recuerda)
        tipos_.emplace();
    else
        tipos_.reset();
}

// Blank is valid here; ValidaCantidad refuses an emptied cell on its own. An amount too large for
// Moneda throws, and that is read as invalid.
bool ValidacionLineas::CantidadValida(const QString& texto) {
    if (texto.trimmed().isEmpty())
        return true;
    try {
        return Regional::LeeMoneda(texto).has_value();
    } catch (const ErrorSistema&) {
        return false; // beyond any amount
    }
}

QString ValidacionLineas::CantidadSinSigno(const QString& texto) {
    // A template's lines carry no sign (the voucher type gives it), and a load shows the
    // absolute value: a negative quantity is taken as that.
    std::optional<double> numero;
    try {
        numero = Regional::LeeDoble(texto);
    } catch (const ErrorSistema&) {
    }
    // Unreadable text, and text that reads as zero or more, come back unchanged. Callers compare
    // the result with the input to tell whether the sign was dropped. A text reading as -3.5
    // becomes the text of 3.5.
    if (!numero || !(*numero < 0))
        return texto;
    return Regional::TextoNumero(-*numero);
}

QString ValidacionLineas::DescripcionTipo(const QString& idTipo) {
    // A cached entry is returned even when empty, so a type with no row in the table is queried
    // only once while caching is on.
    if (tipos_) {
        const auto visto = tipos_->constFind(idTipo);
        if (visto != tipos_->cend())
            return *visto;
    }
    QString descripcion =
        UT().ValorATexto(AD().ObtieneValorTabla(QStringLiteral("V_TA_TipoArticulo"), idTipo,
                                                QStringLiteral("Descripcion"), QStringLiteral("IdTipo"), 8,
                                                QString(), true, false))
            .trimmed();
    if (tipos_)
        tipos_->insert(idTipo, descripcion);
    return descripcion;
}

// The shared tail of ValidaArticulo for both an accepted and a cleared code. It refreshes the
// min/max and colour only when the stock is shown, recomputes the base-unit quantity, then passes
// the row to LineasMarcadas::ArticuloHallado.
bool ValidacionLineas::CierraArticulo(const Validacion& v) {
    // What every accepted article code and every cleared one end with.
    return PasosValidacion({
        Si(v,
           [&] {
               if (stock_.MuestraStock())
                   stock_.ObtieneStockMinimoMaximo(lineas_);
           }),
        Si(v, [&] { MuestraMarca(); }),
        Si(v, [&] { LineasMarcadas::ArticuloHallado(lineas_, lineas_.Row()); }),
    });
}

// PoneCelda and Celda both act on the grid's current row; moving the row between steps would write
// into another line.
void ValidacionLineas::PoneCelda(int columna, const QString& texto) {
    lineas_.setTextMatrix(lineas_.Row(), columna, texto);
}

QString ValidacionLineas::Celda(int columna) const {
    return lineas_.TextMatrix(lineas_.Row(), columna);
}

bool ValidacionLineas::ValidaArticulo(Validacion& v, const Ventana& ventana) {
    Grilla& g = lineas_;
    if (v.valor.isEmpty()) {
        // The code cell goes too (the edit writes it empty anyway), so that the stock step
        // below finds no article and refills nothing of the cleared line.
        if (!PasosValidacion({[&] { LimpiaFilaGrilla(g, g.Row(), col::Descripcion); },
                              [&] { PoneCelda(col::CodigoArticulo, QString()); }}))
            return false;
        return CierraArticulo(v);
    }
    // codigo goes to BuscaArticulo and is shown afterwards, so the box shows the code as the
    // look-up leaves it.
    QString codigo = v.valor;
    // Passing with Enter through the code of a line already filled changes nothing of it:
    // the unit (with its cost) and the quantity the user gave it stay.
    const bool mismoCodigo = !Celda(col::Unidad).trimmed().isEmpty() &&
                             v.valor.compare(Celda(col::CodigoArticulo).trimmed(), Qt::CaseInsensitive) == 0;
    Registros rs;
    bool encontrado = false;
    bool porCodigoBarra = false; // the bar-code box only steers the text import
    QString descripcion;
    QString udBase;
    QString prefijoLote;
    double cantidad = 0;
    Moneda importe;
    qint16 aviso = 0;
    const bool sigue = PasosValidacion({
        Si(v,
           [&] {
               encontrado = BuscaArticulo(codigo, rs, true, porCodigoBarra, descripcion, QString(), udBase,
                                          QString(), cantidad, importe, prefijoLote, QString(), aviso);
           }),
        Si(v,
           [&] {
               if (!encontrado) {
                   LimpiaFilaGrilla(g, g.Row(), col::Descripcion);
                   // A stored line whose article was deleted since stays as read, marked: the
                   // save stops on it.
                   if (stock_.LeyendoModelo())
                       LineasMarcadas::MarcaArticuloInexistente(g, g.Row());
                   v.Rechaza(QStringLiteral("El Código Informado no es Correcto"));
               }
           }),
        Si(v,
           [&] {
               // The code cell takes the master's code trimmed, the form that mismoCodigo compares
               // with on the next pass.
               PoneCelda(col::CodigoArticulo, TextoCampoRecortado(rs, "IdArticulo"));
               // Shown as the cell shows it: the stored code carries its fill blanks.
               v.texto.setText(codigo.trimmed());
           }),
        Si(v,
           [&] {
               // TextoBandera gives -1 only for a true flag, whatever type the engine returns the
               // column in.
               if (TextoBandera(rs, "SUSPENDIDO") == QLatin1String("-1"))
                   v.Rechaza(QStringLiteral("El Artículo fue dado de baja!!!"));
           }),
        Si(v, [&] { EspecialPDV(cantidad); }),
        Si(v,
           [&] {
               // A zero amount from the look-up leaves the amount cell as it was.
               if (!importe.EsCero())
                   PoneCelda(col::Importe, FmtMoneda(importe.Texto(), -1, false));
           }),
        // While the save validates, the line keeps what it has.
        Si(v, [&] { PoneDatosArticulo(rs, ventana); }),
        Si(v, [&] { PoneUnidadesArticulo(rs, udBase, mismoCodigo, ventana); }),
        Si(v, [&] { PoneCantidadYDeposito(ventana); }),
        Si(v, [&] { PonePuntosArticulo(rs, ventana); }),
        Si(v, [&] { PoneStock(ventana); }),
        // While a template is read with the stock shown, the closing step paints the panel with
        // the line's final figures anyway.
        Si(v,
           [&] {
               if (!stock_.LeyendoModelo() || !stock_.MuestraStock())
                   stock_.MuestraInfoStock();
           }),
    });
    // A refused step returns here without CierraArticulo, so the line's stock figures and mark are
    // not refreshed.
    if (!sigue)
        return false;
    return CierraArticulo(v);
}

// The balance reader is passed in; PoneStock passes PanelStock::SaldoDelModelo. When the reader
// declines, ControlStock asks for the line's deposit, or for the origin deposit when the cell is
// blank. Deposit and article go on as the cells hold them.
double ValidacionLineas::StockLinea(const Grilla& g, const QString& depositoOrigen, const SaldoLeido& leido) {
    double stock = 0;
    QString deposito = g.TextMatrix(g.Row(), col::Deposito);
    if (deposito.trimmed().isEmpty())
        deposito = depositoOrigen;
    const QString articulo = g.TextMatrix(g.Row(), col::CodigoArticulo);
    const QString unidad = g.TextMatrix(g.Row(), col::Unidad).trimmed();
    if (!leido(deposito, articulo, unidad, stock))
        ControlStock(deposito, articulo, unidad, stock);
    return stock;
}

void ValidacionLineas::PoneStock(const Ventana& ventana) {
    // cref binds stock_ by reference, so the template read in force at call time is the one asked.
    const double stock = StockLinea(lineas_, ventana.depositoOrigen,
                                    std::bind_front(&PanelStock::SaldoDelModelo, std::cref(stock_)));
    PoneCelda(col::StockDisponible, FmtMoneda(stock, -1, false));
}

// Refreshes presentation, type and reorder points of the current line from the master, without
// touching description, units, cost or quantity. Returns false when the code is not in the master.
bool ValidacionLineas::CompletaDelArticulo() {
    Registros rs;
    if (!AD().ExisteRegistro(QStringLiteral("V_MA_ARTICULOS"),
                             UT().RellenaCodigo(Celda(col::CodigoArticulo).trimmed(), 25),
                             QStringLiteral("IDARTICULO"), &rs))
        return false;
    PonePresentacionYTipo(rs);
    PonePuntosArticulo(rs, Ventana{});
    AD().CierraRecordset(rs);
    return true;
}

void ValidacionLineas::PonePresentacionYTipo(const Registros& rs) {
    PoneCelda(col::Presentacion, TextoCampoRecortado(rs, "Presentacion"));
    // The type id is filled to 4, so cached and queried keys agree whatever blanks the field came
    // with.
    PoneCelda(col::DescripcionTipoArticulo, DescripcionTipo(UT().RellenaCodigo(TextoCampo(rs, "IdTipo"), 4)));
}

void ValidacionLineas::PoneDatosArticulo(const Registros& rs, const Ventana& ventana) {
    // While the save validates, nothing is written; the same guard opens each Pone method that
    // takes a Ventana.
    if (ventana.grabando)
        return;
    PoneCelda(col::Descripcion, TextoCampoRecortado(rs, "Descripcion"));
    PonePresentacionYTipo(rs);
    // The description becomes the description, then the type in brackets, then the presentation.
    // The final trim keeps an empty presentation from leaving a trailing blank.
    if (tipoEnDescripcion_)
        PoneCelda(col::Descripcion, (Celda(col::Descripcion).trimmed() + QStringLiteral(" (") +
                                     Celda(col::DescripcionTipoArticulo).trimmed() + QStringLiteral(") ") +
                                     Celda(col::Presentacion).trimmed())
                                        .trimmed());
}

void ValidacionLineas::PoneUnidadesArticulo(const Registros& rs, const QString& udBase, bool mismoCodigo,
                                            const Ventana& ventana) {
    if (ventana.grabando)
        return;
    const QString idUnidad = TextoCampoRecortado(rs, "IdUnidad");
    // A base unit given by the look-up wins over the master's IdUnidad and is also kept as the
    // original unit. Otherwise UnidadOriginal is left as it was.
    if (udBase.trimmed().isEmpty()) {
        PoneCelda(col::UnidadBase, idUnidad);
    } else {
        PoneCelda(col::UnidadBase, udBase.trimmed());
        PoneCelda(col::UnidadOriginal, udBase.trimmed());
    }
    // Cost and unit are reset only for a new code. A null UD_STOCK falls back to IdUnidad.
    if (!mismoCodigo) {
        PoneCelda(col::Costo, TextoCampoRecortado(rs, "Costo"));
        const QVariant udStock = rs.Fields(QStringLiteral("UD_STOCK"));
        PoneCelda(col::Unidad, udStock.isNull() ? idUnidad : UT().ValorATexto(udStock).trimmed());
    }
    PoneCelda(col::Impuestos, TextoCampoRecortado(rs, "Impuestos"));
    PoneCelda(col::EsExento, TextoBandera(rs, "Exento"));
    PoneCelda(col::PideSerie, TextoBandera(rs, "UsaSerie"));
    PoneCelda(col::PideLote, TextoBandera(rs, "UsaLote"));
    PoneCelda(col::EsPerecedero, TextoBandera(rs, "Perecedero"));
    PoneCelda(col::PideTalle, TextoBandera(rs, "UsaTalle"));
    PoneCelda(col::InsumosPorPorcentaje, TextoBandera(rs, "InsumosPorPorcentaje"));
    PoneCelda(col::CodigoArtProveedor, TextoCampoRecortado(rs, "CodigoArtProveedor"));
}

void ValidacionLineas::PoneCantidadYDeposito(const Ventana& ventana) {
    if (ventana.grabando)
        return;
    // An empty quantity defaults to 1, and the base-unit quantity starts equal to it until
    // MuestraMarca converts it in CierraArticulo.
    if (Celda(col::Cantidad).trimmed().isEmpty())
        PoneCelda(col::Cantidad, QStringLiteral("1"));
    PoneCelda(col::CantidadUnidadBase, Celda(col::Cantidad));
    // In a transfer the deposit is always the origin deposit; otherwise only a blank deposit is
    // filled.
    if (ventana.transferencia || Celda(col::Deposito).trimmed().isEmpty())
        PoneCelda(col::Deposito, ventana.depositoOrigen);
}

void ValidacionLineas::PonePuntosArticulo(const Registros& rs, const Ventana& ventana) {
    if (ventana.grabando)
        return;
    // The master's points are written even when zero; ObtieneStockMinimoMaximo later replaces them
    // with deposit figures above zero.
    PoneCelda(col::PuntoMaximo, Regional::TextoNumero(UT().TextoADoble(
                                    UT().ValorCampo(rs.Fields(QStringLiteral("PuntoMaximo"))))));
    PoneCelda(col::PuntoPedido, Regional::TextoNumero(UT().TextoADoble(
                                    UT().ValorCampo(rs.Fields(QStringLiteral("PuntoPedido"))))));
    // Taken after PoneCantidadYDeposito, so it holds the deposit that step settled.
    PoneCelda(col::CopiaDeposito, Celda(col::Deposito));
}

bool ValidacionLineas::ValidaDepositoLinea(Validacion& v) {
    bool existe = false;
    return PasosValidacion({
        Si(v,
           [&] {
               // The existence check uses the code filled to 4, while ControlStock below gets the
               // deposit as typed.
               existe =
                   AD().ExisteRegistro(QStringLiteral("@ADMIN_V_TA_Deposito"), UT().RellenaCodigo(v.valor, 4),
                                       QStringLiteral("IdDeposito"), nullptr, 8, QString(), true);
           }),
        Si(v,
           [&] {
               if (!existe)
                   v.Rechaza(QStringLiteral("El Deposito Informado es Inexistente"));
           }),
        Si(v,
           [&] {
               // The stock here always comes from ControlStock, never from the template's read.
               double stock = 0;
               ControlStock(v.valor, Celda(col::CodigoArticulo), Celda(col::Unidad).trimmed(), stock);
               PoneCelda(col::StockDisponible, Regional::TextoNumero(stock));
           }),
    });
}

bool ValidacionLineas::ValidaUnidad(Validacion& v) {
    bool existe = false;
    QString base;
    QString operador;
    double coeficiente = 0;
    bool equivalencia = false;
    bool esBase = false;
    return PasosValidacion({
        Si(v,
           [&] {
               // The steps depend on their order: unit existence, then the article's base unit,
               // then the equivalence; each needs the one before.
               existe = AD().ExisteRegistro(QStringLiteral("V_TA_UNIDAD"), UT().RellenaCodigo(v.valor, 4),
                                            QStringLiteral("IDUNIDAD"), nullptr, 8, QString(), true);
           }),
        Si(v,
           [&] {
               if (!existe)
                   v.Rechaza(QStringLiteral("La Unidad informada no existe!!!"));
           }),
        Si(v, [&] { base = UnidadBaseLinea(); }),
        Si(v,
           [&] {
               if (base.isEmpty())
                   v.Rechaza(QStringLiteral("El Articulo Informado no Tiene Informada una Unidad Base"));
           }),
        Si(v,
           [&] {
               // When the unit is the base unit, coefficient, operator and cost are left as they
               // were.
               esBase = v.valor.compare(base, Qt::CaseInsensitive) == 0; // nothing to convert
               if (esBase)
                   return;
               bool sinUnidad = false;
               equivalencia = IdArticuloTieneEquivalencias(Celda(col::CodigoArticulo).trimmed(), v.valor,
                                                           operador, base, coeficiente, sinUnidad);
           }),
        Si(v,
           [&] {
               if (esBase || equivalencia)
                   return;
               // On refusal the coefficient becomes 0 with operator *, so a later MuestraMarca
               // copies the quantity unconverted.
               PoneCelda(col::TipoCoeficiente, QStringLiteral("*"));
               PoneCelda(col::Coeficiente, QStringLiteral("0.00"));
               v.Rechaza(QStringLiteral("La Unidad Informada no Tiene Equivalencias con la unidad Base"));
           }),
        Si(v,
           [&] {
               if (esBase)
                   return;
               PoneCelda(col::Coeficiente, Regional::TextoNumero(coeficiente));
               PoneCelda(col::TipoCoeficiente, operador);
               // The cost cell is converted by ConvierteImporte with the new operator and
               // coefficient.
               PoneCelda(
                   col::Costo,
                   ConvierteImporte(UT().TextoAMoneda(Celda(col::Costo)), operador, coeficiente).Texto());
           }),
        // The quantity in the base unit follows the new unit, not the one the cell held.
        Si(v, [&] { PoneCelda(col::Unidad, v.texto.Text()); }),
        Si(v, [&] { MuestraMarca(); }),
    });
}

QString ValidacionLineas::UnidadBaseLinea() {
    // A line without an article (or with one the master lacks) has no base unit.
    const QString articulo = Celda(col::CodigoArticulo);
    if (articulo.trimmed().isEmpty())
        return QString();
    try {
        return ObtieneUnidadArticulo(articulo).trimmed();
    } catch (const ErrorSistema& e) {
        // Only this error number is taken as no base unit; any other error reaches the caller.
        if (e.Numero() != 3021)
            throw;
    }
    return QString();
}

bool ValidacionLineas::ValidaCantidad(Validacion& v) {
    return PasosValidacion({
        Si(v,
           [&] {
               // The quantity is stored as the number it reads as: text that is no number is
               // refused here rather than silently becoming 0 in the template, and so is an
               // emptied one, which the count of the lines would leave out.
               if (v.valor.isEmpty() || !CantidadValida(v.texto.Text()))
                   v.Rechaza(QStringLiteral("La Cantidad Informada no es un Número Válido"));
           }),
        Si(v,
           [&] {
               // The box is rewritten only when the sign was dropped, so unchanged text keeps the
               // user's own format.
               const QString cantidad = CantidadSinSigno(v.texto.Text());
               if (cantidad != v.texto.Text())
                   v.texto.setText(cantidad);
               PoneCelda(col::Cantidad, cantidad);
           }),
        Si(v, [&] { MuestraMarca(); }),
        Si(v, [&] { LineasMarcadas::CantidadDada(lineas_, lineas_.Row()); }),
    });
}

void ValidacionLineas::EspecialPDV(double& CantidadEsp) {
    // A zero quantity from the look-up leaves the quantity the line already has.
    if (CantidadEsp != 0)
        lineas_.setTextMatrix(lineas_.Row(), col::Cantidad, Regional::TextoNumero(CantidadEsp));
}

// Recomputes the base-unit quantity from the row's cells. Quantity 4, coefficient 6 and operator *
// give 24; any other operator divides, giving 4/6. With the same unit, no base unit, or a
// coefficient of zero or less, 4 is copied unchanged.
void ValidacionLineas::MuestraMarca() {
    Grilla& g = lineas_;
    const auto celda = [&g](int c) { return g.TextMatrix(g.Row(), c); };
    const auto pone = [&g](int c, const QString& t) { g.setTextMatrix(g.Row(), c, t); };
    bool convierte = false;
    Moneda coeficiente;
    EjecutaPasos({
                     [&] {
                         const QString base = celda(col::UnidadBase).trimmed();
                         convierte = !base.isEmpty() &&
                                     base.compare(celda(col::Unidad).trimmed(), Qt::CaseInsensitive) != 0;
                     },
                     [&] {
                         if (convierte)
                             coeficiente = UT().TextoAMoneda(celda(col::Coeficiente));
                     },
                     [&] {
                         // A coefficient of zero or below never reaches the division below.
                         if (!convierte || coeficiente <= Moneda()) {
                             pone(col::CantidadUnidadBase, celda(col::Cantidad));
                             return;
                         }
                         const double c = UT().TextoADoble(celda(col::Coeficiente));
                         const double q = UT().TextoADoble(celda(col::Cantidad));
                         const bool multiplica = celda(col::TipoCoeficiente).trimmed() == QLatin1String("*");
                         pone(col::CantidadUnidadBase, Regional::TextoNumero(multiplica ? c * q : q / c));
                     },
                 },
                 SiempreSiguiente);
}
