/*
 * Drives the stock panel and stock-level colouring for the editor's line grid. While a template is
 * read, LeeDelModelo fills delModelo_ once with its articles' balances and minima/maxima in the
 * header's origin deposit. SaldoDelModelo and MinimoMaximoDelModelo answer lines from that read,
 * or return false so the caller asks the database; OlvidaModelo ends the read.
 * ObtieneStockMinimoMaximo writes a line's figures into its cells and then calls MuestraInfoStock,
 * which builds the four labels only from those cells, so the cells must be filled before the panel
 * is drawn. Colours come from per-level settings 1..4.
 */
#include "PanelStock.h"

#include "AlmacenModelos.h"
#include "ColumnasArticulos.h"
#include "FuncionesSqlite.h"
#include "Globales.h"
#include "Regional.h"
#include "Utilidades.h"
#include "ValoresConfiguracion.h"

namespace {

// Returned whenever a level has no usable colour, and also the largest colour number ColorNivel
// accepts.
constexpr int kBlanco = 16777215;

// Units compare as the database holds them: both filled to 4 and case ignored, so a typed unit and
// its stored, filled form count as the same unit.
bool MismaUnidad(const QString& a, const QString& b) {
    return UT().RellenaCodigo(a, 4).compare(UT().RellenaCodigo(b, 4), Qt::CaseInsensitive) == 0;
}

} // namespace

PanelStock::PanelStock(Grilla& lineas, std::array<Etiqueta, 4>& etiquetas, std::function<QString()> tipo,
                       std::function<QString()> depositoOrigen, std::function<bool()> retenido)
    : lineas_(lineas), etiquetas_(etiquetas), tipo_(std::move(tipo)),
      depositoOrigen_(std::move(depositoOrigen)), retenido_(std::move(retenido)) {}

// Only the text SI, with blanks and case ignored, turns the stock on; any other value, empty
// included, leaves it off.
bool PanelStock::MuestraStock() const {
    return mostrarStock_.trimmed().compare(QLatin1String("SI"), Qt::CaseInsensitive) == 0;
}

// nivel indexes colores_ directly, so only 0..4 are in range and at() throws otherwise. An empty
// setting is stored as 0, which ColorNivel turns into white.
void PanelStock::setColorNivelStock(int nivel, const QString& valor) {
    colores_.at(size_t(nivel)) = valor.isEmpty() ? QVariant(0) : QVariant(valor);
}

// ---- The read of a template ----

void PanelStock::LeeDelModelo(qint16 id) {
    // emplace comes before any early return, so LeyendoModelo answers true for the whole read even
    // when nothing is fetched. With an empty deposito, neither look-up matches any line.
    delModelo_.emplace();
    const QString deposito = UT().RellenaCodigo(depositoOrigen_(), 4);
    // Only the shown stock reads the minimum and maximum of its lines.
    const bool conMinimoMaximo = MuestraStock();
    if (deposito.trimmed().isEmpty())
        return; // every line asks as typed
    if (gUsaStockUdKg && !conMinimoMaximo)
        return; // nothing of it would be read
    // Any ErrorSistema from the block reads lands here. A partly filled map is then discarded
    // wholesale, so no line is answered from half a read.
    try {
        LeeBloques(deposito, conMinimoMaximo, AlmacenModelos::ArticulosDe(id));
    } catch (const ErrorSistema&) {
        *delModelo_ = StockDelModelo{}; // not read: every line asks as typed, and reports what fails
    }
}

void PanelStock::LeeBloques(const QString& deposito, bool conMinimoMaximo, const QStringList& codigos) {
    StockDelModelo& m = *delModelo_;
    for (const QString& codigo : codigos)
        m.articulos.insert(ClaveTexto(codigo));
    // Each IN list is read for the min/max when the stock is shown, and for the balances unless
    // stock is counted in weighed units.
    for (const QString& lista : AlmacenStock::ListasIn(codigos)) {
        if (conMinimoMaximo)
            AlmacenStock::LeeMinimosMaximos(deposito, lista, m.minimoMaximo);
        if (!gUsaStockUdKg)
            AlmacenStock::LeeSaldos(deposito, lista, m.stock);
    }
    // With gUsaStockUdKg, conStock stays false, so SaldoDelModelo declines every line and balances
    // are always asked as typing does.
    m.conStock = !gUsaStockUdKg;
    // Kept as ClaveTexto of the filled code, the form both look-ups compare against.
    m.deposito = ClaveTexto(deposito);
}

bool PanelStock::SaldoDelModelo(const QString& deposito, const QString& articulo, const QString& unidad,
                                double& saldo) const {
    if (!delModelo_ || !delModelo_->conStock || articulo.trimmed().isEmpty() ||
        ClaveTexto(UT().RellenaCodigo(deposito, 4)) != delModelo_->deposito)
        return false;
    // Filled to 25 so it matches the keys of the stored codes, which keep their fill blanks.
    const QString relleno = UT().RellenaCodigo(articulo, 25);
    if (!delModelo_->articulos.contains(ClaveTexto(relleno)))
        return false;
    // No balance in the deposit reads as none, as the query's empty result does.
    saldo = delModelo_->stock.value(AlmacenStock::ClaveSaldo(relleno, UT().RellenaCodigo(unidad, 4)), 0.0);
    return true;
}

bool PanelStock::MinimoMaximoDelModelo(const QString& articulo, const QString& deposito, Moneda& minimo,
                                       Moneda& maximo) const {
    // Unlike SaldoDelModelo, the caller passes deposit and article already filled, so only
    // ClaveTexto is applied here.
    if (!delModelo_ || delModelo_->deposito.isEmpty() || ClaveTexto(deposito) != delModelo_->deposito)
        return false;
    const QString clave = ClaveTexto(articulo);
    if (!delModelo_->articulos.contains(clave))
        return false;
    // A covered article without a min/max row still answers true and leaves minimo and maximo
    // untouched. The caller's zeros stand, and the database is not asked.
    const auto visto = delModelo_->minimoMaximo.constFind(clave);
    if (visto != delModelo_->minimoMaximo.cend()) {
        minimo = visto->first;
        maximo = visto->second;
    }
    return true;
}

// ---- Levels and the panel ----

int PanelStock::NivelStock(Moneda stock, Moneda umbral) {
    const Moneda cero;
    if (umbral == cero && stock > cero)
        return 1;
    if (umbral > cero && stock > umbral)
        return 2;
    if (umbral > cero && stock < umbral)
        return 3;
    return 4;
}

int PanelStock::ColorNivel(int nivel) const {
    if (nivel < 1 || nivel > 4)
        return kBlanco;
    // A setting that is not a colour number counts as no colour.
    bool ok = false;
    // Level 0 or 5 gives white, and so does the stored 0 of an empty setting.
    const qlonglong color = colores_.at(size_t(nivel)).toString().trimmed().toLongLong(&ok);
    if (!ok || color <= 0 || color > kBlanco)
        return kBlanco;
    return int(color);
}

void PanelStock::ObtieneStockMinimoMaximo(Grilla& MsFlexGrid) {
    // The current column is saved because the cell colour and MuestraInfoStock act in between; it
    // is restored last.
    const int columna = MsFlexGrid.Col();
    const int fila = MsFlexGrid.Row();
    const auto celda = [&](int c) { return MsFlexGrid.TextMatrix(fila, c); };
    const auto pone = [&](int c, const QString& t) { MsFlexGrid.setTextMatrix(fila, c, t); };

    const QString articulo = UT().RellenaCodigo(celda(col::CodigoArticulo), 25);
    // The deposit falls back to the header's origin deposit and then to a fixed code, so the
    // min/max look-up always has one.
    QString deposito = UT().RellenaCodigo(celda(col::Deposito), 4);
    if (deposito.trimmed().isEmpty())
        deposito = UT().RellenaCodigo(depositoOrigen_(), 4);
    if (deposito.trimmed().isEmpty())
        deposito = QStringLiteral("   1");

    if (!articulo.trimmed().isEmpty()) {
        const Moneda stock = Moneda::DeEntero(UT().TextoAMoneda(celda(col::StockDisponible)).AEntero());
        Moneda minimo;
        Moneda maximo;
        // The template's read answers first; only a line it does not cover queries AlmacenStock.
        if (!MinimoMaximoDelModelo(articulo, deposito, minimo, maximo))
            AlmacenStock::MinimoMaximo(articulo, deposito, minimo, maximo);

        const Moneda cero;
        // A zero minimum or maximum leaves the cell as it was, so the master's points that
        // PonePuntosArticulo wrote stay.
        if (maximo > cero)
            pone(col::PuntoMaximo, maximo.Texto());
        if (minimo > cero)
            pone(col::PuntoPedido, minimo.Texto());
        pone(col::StockDisponible, stock.Texto());

        // Starts as the quantity itself; only a different unit with a known operator converts it.
        // Quantity 3 with operator * and coefficient 12 gives 36; with / and 12 it gives 0.25; any
        // other operator leaves 3.
        pone(col::CantidadUnidadBase, UT().TextoAMoneda(celda(col::Cantidad)).Texto());
        if (!MismaUnidad(celda(col::Unidad), celda(col::UnidadBase))) {
            const QString operador = celda(col::TipoCoeficiente).trimmed();
            const double cantidad = UT().TextoADoble(celda(col::Cantidad));
            const double coeficiente = UT().TextoADoble(celda(col::Coeficiente));
            if (operador == QLatin1String("*"))
                pone(col::CantidadUnidadBase, Regional::TextoNumero(cantidad * coeficiente));
            else if (operador == QLatin1String("/") && coeficiente != 0) // no coefficient: unconverted
                pone(col::CantidadUnidadBase, Regional::TextoNumero(cantidad / coeficiente));
        }

        // The level is measured against the minimum, so stock below a set minimum reads as level
        // 3.
        MsFlexGrid.setCellBackColor(ColorNivel(NivelStock(stock, minimo)));
        MsFlexGrid.setCol(col::CodigoArticulo);
    }
    // Runs also for a line without an article, so the panel follows the cleared cells.
    MuestraInfoStock();
    MsFlexGrid.setCol(columna);
}

void PanelStock::MuestraInfoStock() {
    // While held, the labels keep their last text.
    if (Retenido())
        return;
    Grilla& g = lineas_;
    const int fila = g.Row();
    const auto celda = [&](int c) { return g.TextMatrix(fila, c); };

    etiquetas_[0].setCaption(celda(col::Presentacion));
    etiquetas_[1].setCaption(celda(col::DescripcionTipoArticulo));
    etiquetas_[2].setCaption(QStringLiteral(" Stock:  ") + celda(col::StockDisponible) + QStringLiteral(" "));
    etiquetas_[3].setCaption(QString());

    const Moneda maximo = UT().TextoAMoneda(celda(col::PuntoMaximo));
    const Moneda minimo = UT().TextoAMoneda(celda(col::PuntoPedido));
    const Moneda stock = UT().TextoAMoneda(celda(col::StockDisponible));
    const Moneda cero;
    const QString unidadBase = celda(col::UnidadBase).trimmed();

    // The equivalence is shown only when a base unit exists, differs from the line's unit and the
    // coefficient is positive. For example, 2 units at coefficient 12 show "(Equiv. 24" followed
    // by the base unit.
    if (!unidadBase.isEmpty() && unidadBase.compare(celda(col::Unidad).trimmed(), Qt::CaseInsensitive) != 0 &&
        UT().TextoAMoneda(celda(col::Coeficiente)) > cero)
        etiquetas_[3].setCaption(QStringLiteral("(Equiv. ") + celda(col::CantidadUnidadBase).trimmed() +
                                 QStringLiteral(" ") + unidadBase + QStringLiteral(")"));
    // Testing the sum means either limit alone is enough to show both.
    if (minimo + maximo > cero)
        etiquetas_[3].setCaption(etiquetas_[3].Caption().trimmed() +
                                 QStringLiteral(" Stock Minimo/Maximo = ") + minimo.Texto() +
                                 QStringLiteral("/") + maximo.Texto());
    // Stock already above the maximum ends the panel, so the entry warning below is not added as
    // well.
    if (maximo > cero && stock > maximo) {
        etiquetas_[3].setCaption(etiquetas_[3].Caption().trimmed() + QStringLiteral(" Supera el Maximo = ") +
                                 maximo.Texto());
        return;
    }
    // The entry types add stock: they warn when the line would take the stock past the maximum.
    const QString tc = tipo_();
    if (tc.compare(QLatin1String("AJP"), Qt::CaseInsensitive) == 0 ||
        tc.compare(QLatin1String("IR"), Qt::CaseInsensitive) == 0) {
        // Stock 8, maximum 10 and a line of 5 in the base unit give 13, which is above 10, so the
        // warning is shown.
        if (maximo > cero && stock + UT().TextoAMoneda(celda(col::CantidadUnidadBase)) > maximo)
            etiquetas_[3].setCaption(etiquetas_[3].Caption().trimmed() +
                                     QStringLiteral(" Supera el Maximo = ") + maximo.Texto() +
                                     QStringLiteral(" (") + unidadBase + QStringLiteral(")"));
    }
}

// Unlike ObtieneStockMinimoMaximo, this always asks the database, takes the line's deposit with no
// fallback and writes no cell. It leaves the column on the code.
void PanelStock::ObtienePuntoPedido(Grilla& MsFlexGrid) {
    const int fila = MsFlexGrid.Row();
    if (MsFlexGrid.TextMatrix(fila, col::CodigoArticulo).trimmed().isEmpty())
        return;
    const QString articulo = UT().RellenaCodigo(MsFlexGrid.TextMatrix(fila, col::CodigoArticulo), 25);
    const QString deposito = UT().RellenaCodigo(MsFlexGrid.TextMatrix(fila, col::Deposito), 4);
    Moneda stock;
    Moneda punto;
    AlmacenStock::PuntoPedido(articulo, deposito, stock, punto);
    MsFlexGrid.setCellBackColor(ColorNivel(NivelStock(stock, punto)));
    MsFlexGrid.setCol(col::CodigoArticulo);
}
