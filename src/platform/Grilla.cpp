/*
 * Grid model that behaves like the system's grid control. Each row keeps only the cells that hold
 * text, plus a one-byte index by column once it has many, and cell colours sit in one map keyed by
 * row in the high 32 bits and column in the low ones. Every change goes through the Avisa...
 * helpers. While Redraw is off these only mark what is pending, and setRedraw then tells the
 * observers once. Size changes tell the observers before and after, then call AvisaEstructura and
 * AjustaActual, so the current cell and TopRow end up inside the new sizes. Invalid arguments
 * throw ErrorSistema through Falla before any member changes.
 */
#include "Grilla.h"

#include "ErrorSistema.h"

#include <QStringList>
#include <algorithm>
#include <cmath>

// Rounds to the nearest pixel, halves away from zero: 1440 twips at 96 dpi give 96 pixels, and 15
// give 1.
int TwipsAPixeles(int twips, double dpi) {
    return int(std::lround(twips * dpi / 1440.0));
}

// The inverse at the same dpi: 1 pixel at 96 dpi gives 15 twips, 2 at 120 dpi give 24.
int PixelesATwips(int pixeles, double dpi) {
    return int(std::lround(pixeles * 1440.0 / dpi));
}

namespace {

// The default branch carries UltimaFilaNoFija and any number not listed.
[[noreturn]] void Falla(long numero) {
    switch (numero) {
    case ErrorGrilla::ValorPropiedadInvalido:
        throw ErrorSistema(numero, "Invalid property value", "Grilla");
    case ErrorGrilla::SubindiceFueraDeRango:
        throw ErrorSistema(numero, "Subscript out of range", "Grilla");
    case ErrorGrilla::FilaInvalida:
        throw ErrorSistema(numero, "Invalid Row value", "Grilla");
    case ErrorGrilla::ColumnaInvalida:
        throw ErrorSistema(numero, "Invalid Col value", "Grilla");
    default:
        throw ErrorSistema(numero, "Cannot remove last non-fixed row", "Grilla");
    }
}

// Like the control, scrolling stops when the last row reaches the bottom of the grid.
int LimitaTopRow(int top, int filas, int fijas, int alto) {
    // Rows that fit below the fixed ones, at least 1. With alto 2400 and 1 fixed row that is (2400
    // - 240) / 240 = 9, so 20 rows allow a TopRow of 1 to 11. With alto 0 the count is 1, so
    // TopRow can reach the last row.
    const int visibles = std::max(1, (alto - fijas * Grilla::AltoFila) / Grilla::AltoFila);
    // The outer max keeps the upper bound from falling below `fijas`, which std::clamp requires
    // when there are fewer rows than fit.
    return std::clamp(top, fijas, std::max(fijas, filas - visibles));
}

} // namespace

Grilla::Grilla(int filas, int columnas, int filasFijas, int columnasFijas) {
    // Everything is checked before any member is set, so a throw leaves no half-made grid.
    if (filas < 0 || columnas < 0 || filasFijas < 0 || filasFijas > filas || columnasFijas < 0 ||
        columnasFijas > columnas)
        Falla(ErrorGrilla::ValorPropiedadInvalido);
    filas_ = filas;
    cols_ = columnas;
    filasFijas_ = filasFijas;
    colsFijas_ = columnasFijas;
    celdas_.resize(std::size_t(filas));
    anchos_.assign(std::size_t(columnas), -1);
    alineaciones_.assign(std::size_t(columnas), Alineacion::General);
    // The current row is the first non-fixed one. When every row is fixed it is the last row, and
    // 0 on a grid with no rows; the current column follows the same rule.
    fila_ = filasFijas < filas ? filasFijas : std::max(0, filas - 1);
    col_ = columnasFijas < columnas ? columnasFijas : std::max(0, columnas - 1);
    topRow_ = filasFijas;
}

void Grilla::AgregaObservador(ObservadorGrilla* o) {
    // Null and already added observers are ignored, so each one is told once per change.
    if (o && std::find(observadores_.begin(), observadores_.end(), o) == observadores_.end())
        observadores_.push_back(o);
}

void Grilla::QuitaObservador(ObservadorGrilla* o) {
    // Removes every copy of `o`; an observer not in the list changes nothing.
    std::erase(observadores_, o);
}

// ---- Notifications ----

template <class F> void Grilla::Avisa(F f) {
    // While Redraw is off the call is dropped, not kept. The Avisa... callers record what is
    // pending themselves.
    if (!redraw_)
        return;
    // By index, reading the size on each pass, so an observer added during a call does not
    // invalidate the loop.
    for (std::size_t i = 0; i < observadores_.size(); ++i)
        f(observadores_[i]);
}

void Grilla::AvisaCeldas(int f1, int c1, int f2, int c2) {
    // An empty rectangle is ignored, such as rows 0 .. -1 on a grid with no rows.
    if (f1 > f2 || c1 > c2)
        return;
    if (!redraw_) {
        if (!pendienteCeldas_) {
            pf1_ = f1, pc1_ = c1, pf2_ = f2, pc2_ = c2;
            pendienteCeldas_ = true;
        } else {
            // The held rectangle grows to cover every change: cells (2,3) and then (5,1) give rows
            // 2..5 and columns 1..3.
            pf1_ = std::min(pf1_, f1), pc1_ = std::min(pc1_, c1);
            pf2_ = std::max(pf2_, f2), pc2_ = std::max(pc2_, c2);
        }
        return;
    }
    Avisa([&](ObservadorGrilla* o) { o->CeldasCambiadas(f1, c1, f2, c2); });
}

void Grilla::AvisaEstructura() {
    // With Redraw on nothing is sent, since the insert and remove calls have already told the
    // observers.
    if (!redraw_)
        pendienteEstructura_ = true;
}

void Grilla::AvisaFormato(int c1, int c2) {
    // Only a flag is kept. setRedraw later reports every column (-1, -1), not the columns given
    // here.
    if (!redraw_) {
        pendienteFormato_ = true;
        return;
    }
    Avisa([&](ObservadorGrilla* o) { o->FormatoCambiado(c1, c2); });
}

void Grilla::AvisaEstado() {
    if (!redraw_) {
        pendienteEstado_ = true;
        return;
    }
    Avisa([](ObservadorGrilla* o) { o->EstadoCambiado(); });
}

void Grilla::setRedraw(bool r) {
    if (r == redraw_)
        return;
    redraw_ = r;
    if (!r)
        return;
    // The flags are copied and cleared before any observer is called, so anything an observer
    // marks pending again is kept.
    const bool estructura = pendienteEstructura_, celdas = pendienteCeldas_, formato = pendienteFormato_,
               estado = pendienteEstado_;
    pendienteEstructura_ = pendienteCeldas_ = pendienteFormato_ = pendienteEstado_ = false;
    // A reset repaints everything, so the held rectangle is not sent.
    if (estructura) {
        Avisa([](ObservadorGrilla* o) { o->AntesDeReiniciar(); });
        Avisa([](ObservadorGrilla* o) { o->Reiniciado(); });
    } else if (celdas) {
        // Rows and columns are as they were, so the rectangle still lies inside the grid.
        Avisa([&](ObservadorGrilla* o) { o->CeldasCambiadas(pf1_, pc1_, pf2_, pc2_); });
    }
    // After a reset, format and state are told as well, since fixed rows, widths or the current
    // cell may have changed.
    if (estructura || formato)
        Avisa([](ObservadorGrilla* o) { o->FormatoCambiado(-1, -1); });
    if (estructura || estado)
        Avisa([](ObservadorGrilla* o) { o->EstadoCambiado(); });
}

void Grilla::Refresh() {
    // Nothing is sent on an empty grid. While Redraw is off nothing is marked pending either.
    if (filas_ > 0 && cols_ > 0)
        Avisa([&](ObservadorGrilla* o) { o->CeldasCambiadas(0, 0, filas_ - 1, cols_ - 1); });
}

// ---- Size ----

void Grilla::setRows(int n) {
    if (n < 0)
        Falla(ErrorGrilla::ValorPropiedadInvalido);
    if (n == filas_)
        return;
    if (n > filas_) {
        const int antes = filas_;
        Avisa([&](ObservadorGrilla* o) { o->AntesDeInsertarFilas(antes, n - 1); });
        celdas_.resize(std::size_t(n));
        filas_ = n;
        Avisa([](ObservadorGrilla* o) { o->FilasInsertadas(); });
    } else {
        const int antes = filas_;
        Avisa([&](ObservadorGrilla* o) { o->AntesDeQuitarFilas(n, antes - 1); });
        celdas_.resize(std::size_t(n));
        // Capacity is given back only after a large drop: with capacity 10000, n 2000 shrinks
        // (2500 > 2000) and n 3000 does not.
        if (celdas_.capacity() > 4096 && celdas_.capacity() / 4 > std::size_t(n))
            celdas_.shrink_to_fit();
        filas_ = n;
        // Colours of the removed rows n .. antes - 1 go.
        QuitaColoresFilas(n, antes);
        Avisa([](ObservadorGrilla* o) { o->FilasQuitadas(); });
        if (filasFijas_ > n) {
            filasFijas_ = n;
            AvisaFormato(-1, -1);
        }
    }
    AvisaEstructura();
    AjustaActual();
}

void Grilla::setCols(int n) {
    if (n < 0)
        Falla(ErrorGrilla::ValorPropiedadInvalido);
    if (n == cols_)
        return;
    const int antes = cols_;
    if (n > cols_) {
        Avisa([&](ObservadorGrilla* o) { o->AntesDeInsertarColumnas(antes, n - 1); });
        anchos_.resize(std::size_t(n), -1);
        alineaciones_.resize(std::size_t(n), Alineacion::General);
        cols_ = n;
        // A row's index is as long as cols_, so it is rebuilt. IndexaFila drops it when cols_ goes
        // past 255.
        for (Fila& fila : celdas_)
            if (!fila.lugares.empty())
                IndexaFila(fila);
        Avisa([](ObservadorGrilla* o) { o->ColumnasInsertadas(); });
        AvisaFormato(antes, n - 1);
    } else {
        Avisa([&](ObservadorGrilla* o) { o->AntesDeQuitarColumnas(n, antes - 1); });
        anchos_.resize(std::size_t(n));
        alineaciones_.resize(std::size_t(n));
        cols_ = n;
        for (Fila& fila : celdas_) {
            // The cells of the removed columns go, and every row is reindexed to the new width.
            std::erase_if(fila.celdas, [n](const Celda& c) { return c.col >= n; });
            IndexaFila(fila);
        }
        QuitaColores(filas_, cols_);
        Avisa([](ObservadorGrilla* o) { o->ColumnasQuitadas(); });
        if (colsFijas_ > n) {
            colsFijas_ = n;
            AvisaFormato(-1, -1);
        }
    }
    AvisaEstructura();
    AjustaActual();
}

void Grilla::setFixedRows(int n) {
    if (n < 0 || n > filas_)
        Falla(ErrorGrilla::ValorPropiedadInvalido);
    if (n == filasFijas_)
        return;
    filasFijas_ = n;
    AvisaFormato(-1, -1);
    // The whole grid is marked changed, because which cells count as fixed has changed.
    AvisaCeldas(0, 0, filas_ - 1, cols_ - 1);
    AjustaActual();
}

void Grilla::setFixedCols(int n) {
    if (n < 0 || n > cols_)
        Falla(ErrorGrilla::ValorPropiedadInvalido);
    if (n == colsFijas_)
        return;
    // Unlike setFixedRows this leaves Col as it is, even when it now falls in a fixed column.
    colsFijas_ = n;
    AvisaFormato(-1, -1);
    AvisaCeldas(0, 0, filas_ - 1, cols_ - 1);
}

void Grilla::AjustaActual() {
    // On a grid with no rows or columns the current cell becomes 0.
    const int fila = std::clamp(fila_, 0, std::max(0, filas_ - 1));
    const int col = std::clamp(col_, 0, std::max(0, cols_ - 1));
    const int top = LimitaTopRow(topRow_, filas_, filasFijas_, alto_);
    // One EstadoCambiado at most, and only when something moved.
    if (fila != fila_ || col != col_ || top != topRow_) {
        fila_ = fila, col_ = col, topRow_ = top;
        AvisaEstado();
    }
}

// ---- Cells ----

void Grilla::CompruebaCelda(int fila, int col) const {
    if (fila < 0 || fila >= filas_ || col < 0 || col >= cols_)
        Falla(ErrorGrilla::SubindiceFueraDeRango);
}

namespace {
// Up to this many cells a row is searched cell by cell.
constexpr std::size_t kCeldasSinLugares = 12;
constexpr int kMaximoLugares = 255;
} // namespace

const Grilla::Celda* Grilla::BuscaCelda(const Fila& f, int col) {
    if (!f.lugares.empty()) {
        // A column past the index's length has no cell.
        const std::size_t lugar = std::size_t(col) < f.lugares.size() ? f.lugares[std::size_t(col)] : 0;
        return lugar == 0 ? nullptr : &f.celdas[lugar - 1];
    }
    for (const Celda& c : f.celdas)
        if (c.col == col)
            return &c;
    return nullptr;
}

void Grilla::IndexaFila(Fila& f) const {
    // A place is one byte: a grid wider than that searches its rows cell by cell.
    if (f.celdas.size() <= kCeldasSinLugares || cols_ > kMaximoLugares) {
        // Swapping with an empty vector frees the index's memory, which clear would keep.
        std::vector<std::uint8_t>().swap(f.lugares);
        return;
    }
    f.lugares.assign(std::size_t(cols_), 0);
    // Each place is stored as i + 1 so that 0 means none: cells at columns 40 and 7 give
    // lugares[40] = 1 and lugares[7] = 2.
    for (std::size_t i = 0; i < f.celdas.size(); ++i)
        f.lugares[std::size_t(f.celdas[i].col)] = std::uint8_t(i + 1);
}

void Grilla::PonCelda(Fila& f, int col, const QString& texto) const {
    if (const Celda* hallada = BuscaCelda(f, col)) {
        const auto lugar = std::size_t(hallada - f.celdas.data());
        // An empty text removes the cell, so a row holds only cells with text.
        if (!texto.isEmpty()) {
            f.celdas[lugar].texto = texto;
            return;
        }
        // The last cell takes the place of the one that empties.
        if (lugar + 1 != f.celdas.size()) {
            // The moved cell's place is updated before the emptied column's place is zeroed. The
            // index is kept even when the row falls back to 12 cells or fewer.
            f.celdas[lugar] = std::move(f.celdas.back());
            if (!f.lugares.empty())
                f.lugares[std::size_t(f.celdas[lugar].col)] = std::uint8_t(lugar + 1);
        }
        f.celdas.pop_back();
        if (!f.lugares.empty())
            f.lugares[std::size_t(col)] = 0;
        return;
    }
    if (texto.isEmpty())
        return; // already empty
    // The new cell goes last. The thirteenth cell of a row without an index builds one.
    f.celdas.push_back(Celda{col, texto});
    if (!f.lugares.empty())
        f.lugares[std::size_t(col)] = std::uint8_t(f.celdas.size());
    else if (f.celdas.size() > kCeldasSinLugares)
        IndexaFila(f);
}

QString Grilla::TextMatrix(int fila, int col) const {
    CompruebaCelda(fila, col);
    const Celda* c = BuscaCelda(celdas_[std::size_t(fila)], col);
    return c ? c->texto : QString();
}

QStringList Grilla::TextosFila(int fila) const {
    if (fila < 0 || fila >= filas_)
        Falla(ErrorGrilla::SubindiceFueraDeRango);
    // Starts with cols_ empty strings, so columns without a cell read empty, as TextMatrix gives
    // them.
    QStringList textos(cols_);
    for (const Celda& c : celdas_[std::size_t(fila)].celdas)
        textos[c.col] = c.texto;
    return textos;
}

void Grilla::setTextMatrix(int fila, int col, const QString& texto) {
    CompruebaCelda(fila, col);
    PonCelda(celdas_[std::size_t(fila)], col, texto);
    AvisaCeldas(fila, col, fila, col);
}

QString Grilla::TextArray(int indice) const {
    // The product is taken in 64 bits so large grids do not overflow, and cols_ 0 is refused
    // before the division. With 5 columns, index 12 is row 2, column 2.
    if (indice < 0 || cols_ == 0 || std::int64_t(indice) >= std::int64_t(filas_) * cols_)
        Falla(ErrorGrilla::SubindiceFueraDeRango);
    return TextMatrix(indice / cols_, indice % cols_);
}

void Grilla::setTextArray(int indice, const QString& texto) {
    if (indice < 0 || cols_ == 0 || std::int64_t(indice) >= std::int64_t(filas_) * cols_)
        Falla(ErrorGrilla::SubindiceFueraDeRango);
    setTextMatrix(indice / cols_, indice % cols_, texto);
}

void Grilla::Clear() {
    for (Fila& fila : celdas_)
        fila = Fila(); // give the memory back, not only the texts
    colores_.clear();
    AvisaCeldas(0, 0, filas_ - 1, cols_ - 1);
}

void Grilla::AddItem(const QString& elemento, int indice) {
    if (indice == -1)
        indice = filas_;
    if (indice < 0 || indice > filas_)
        Falla(ErrorGrilla::SubindiceFueraDeRango);
    Fila fila;
    if (!elemento.isEmpty()) {
        const QStringList partes = elemento.split(u'\t');
        // Texts beyond the last column are dropped and empty ones make no cell; "a\t\tc" fills
        // columns 0 and 2.
        for (int c = 0; c < std::min<qsizetype>(partes.size(), cols_); ++c)
            if (!partes[c].isEmpty())
                fila.celdas.push_back(Celda{c, partes[c]});
        IndexaFila(fila);
    }
    Avisa([&](ObservadorGrilla* o) { o->AntesDeInsertarFilas(indice, indice); });
    celdas_.insert(celdas_.begin() + indice, std::move(fila));
    ++filas_;
    // Colours of rows from `indice` on move down one row, following their cells.
    DesplazaColores(indice, 1);
    Avisa([](ObservadorGrilla* o) { o->FilasInsertadas(); });
    AvisaEstructura();
    AjustaActual();
}

void Grilla::RemoveItem(int indice) {
    if (indice < 0 || indice >= filas_)
        Falla(ErrorGrilla::SubindiceFueraDeRango);
    // Refuses a removal that would leave no non-fixed row: with 3 rows and 2 fixed, 2 <= 2 raises
    // 30015.
    if (filas_ - 1 <= filasFijas_)
        Falla(ErrorGrilla::UltimaFilaNoFija);
    Avisa([&](ObservadorGrilla* o) { o->AntesDeQuitarFilas(indice, indice); });
    celdas_.erase(celdas_.begin() + indice);
    --filas_;
    // Row `indice` loses its colours, and the rows after it move up one.
    DesplazaColores(indice + 1, -1);
    Avisa([](ObservadorGrilla* o) { o->FilasQuitadas(); });
    AvisaEstructura();
    AjustaActual();
}

// ---- Current cell ----

void Grilla::setRow(int f) {
    if (f < 0 || f >= filas_)
        Falla(ErrorGrilla::FilaInvalida);
    if (f != fila_) {
        fila_ = f;
        AvisaEstado();
    }
}

void Grilla::setCol(int c) {
    // A fixed column is refused only when RechazaColumnaFija is set.
    if (c < 0 || c >= cols_ || (rechazaColFija_ && c < colsFijas_))
        Falla(ErrorGrilla::ColumnaInvalida);
    if (c != col_) {
        col_ = c;
        AvisaEstado();
    }
}

void Grilla::setTopRow(int f) {
    if (f < 0)
        Falla(ErrorGrilla::FilaInvalida);
    // A negative row raises; any other value is brought into range without an error.
    const int top = LimitaTopRow(f, filas_, filasFijas_, alto_);
    if (top != topRow_) {
        topRow_ = top;
        AvisaEstado();
    }
}

int Grilla::CellLeft() const {
    // Sums the widths of the columns left of the current one, hidden ones counting 0, with no
    // horizontal scrolling.
    int x = 0;
    for (int c = 0; c < col_ && c < cols_; ++c)
        x += ColWidth(c);
    return x;
}

int Grilla::CellTop() const {
    if (fila_ < filasFijas_)
        return fila_ * AltoFila;
    // A scrolled row sits below the fixed rows, offset by TopRow: 1 fixed row, TopRow 5 and row 7
    // give (1 + 7 - 5) * 240 = 720.
    return (filasFijas_ + fila_ - topRow_) * AltoFila;
}

// ---- Columns ----

int Grilla::ColWidth(int col) const {
    if (col < 0 || col >= cols_)
        Falla(ErrorGrilla::SubindiceFueraDeRango);
    const int a = anchos_[std::size_t(col)];
    return a < 0 ? AnchoColumnaPorDefecto : a;
}

void Grilla::setColWidth(int col, int twips) {
    if (col < 0 || col >= cols_)
        Falla(ErrorGrilla::SubindiceFueraDeRango);
    // -1 restores the default; any lower value raises 380.
    if (twips < -1)
        Falla(ErrorGrilla::ValorPropiedadInvalido);
    if (anchos_[std::size_t(col)] == twips)
        return;
    anchos_[std::size_t(col)] = twips;
    AvisaFormato(col, col);
}

int Grilla::ColAlignment(int col) const {
    if (col < 0 || col >= cols_)
        Falla(ErrorGrilla::SubindiceFueraDeRango);
    return alineaciones_[std::size_t(col)];
}

void Grilla::setColAlignment(int col, int alineacion) {
    if (col < 0 || col >= cols_)
        Falla(ErrorGrilla::SubindiceFueraDeRango);
    if (alineacion < Alineacion::IzquierdaArriba || alineacion > Alineacion::General)
        Falla(ErrorGrilla::ValorPropiedadInvalido);
    if (alineaciones_[std::size_t(col)] == alineacion)
        return;
    alineaciones_[std::size_t(col)] = alineacion;
    AvisaFormato(col, col);
    // The column's cells are marked changed too, since their text is placed anew.
    AvisaCeldas(0, col, filas_ - 1, col);
}

// ---- Colours ----

int Grilla::Color(int fila, int col, bool letra) const {
    CompruebaCelda(fila, col);
    const auto it = colores_.find(Clave(fila, col));
    // A cell with no entry has the default colour, 0.
    if (it == colores_.end())
        return 0;
    return letra ? it->second.letra : it->second.fondo;
}

void Grilla::PintaCelda(int fila, int col, int bgr, bool letra) {
    CompruebaCelda(fila, col);
    const auto clave = Clave(fila, col);
    auto it = colores_.find(clave);
    if (it == colores_.end()) {
        // Painting 0 on an unpainted cell adds nothing and tells no one.
        if (bgr == 0)
            return;
        it = colores_.emplace(clave, Colores{}).first;
    }
    (letra ? it->second.letra : it->second.fondo) = bgr;
    // An entry with both colours at 0 is removed, so the map holds painted cells only.
    if (it->second.fondo == 0 && it->second.letra == 0)
        colores_.erase(it);
    AvisaCeldas(fila, col, fila, col);
}

void Grilla::DesplazaColores(int desdeFila, int delta) {
    if (colores_.empty())
        return;
    // The keys keep their order: rows from `desdeFila` on move together.
    std::map<std::uint64_t, Colores> nuevos;
    // A colour on row 2 after AddItem at 2 moves to row 3; after RemoveItem of row 2 the one on
    // row 3 moves to row 2.
    for (const auto& [clave, colores] : colores_) {
        int fila = int(clave >> 32);
        const int col = int(clave & 0xFFFFFFFFu);
        if (delta < 0 && fila == desdeFila + delta)
            continue; // the removed row
        if (fila >= desdeFila)
            fila += delta;
        nuevos.emplace_hint(nuevos.end(), Clave(fila, col), colores);
    }
    colores_.swap(nuevos);
}

void Grilla::QuitaColoresFilas(int desde, int hasta) {
    // Removing the last row of a long painted grid goes over that row's cells only.
    colores_.erase(colores_.lower_bound(Clave(desde, 0)), colores_.lower_bound(Clave(hasta, 0)));
}

void Grilla::QuitaColores(int filas, int cols) {
    // Walks the whole map, dropping every entry whose row or column is past the new sizes.
    std::erase_if(colores_, [&](const auto& par) {
        return int(par.first >> 32) >= filas || int(par.first & 0xFFFFFFFFu) >= cols;
    });
}

// ---- The control ----

void Grilla::setLeft(int t) {
    if (t != left_) {
        left_ = t;
        AvisaEstado();
    }
}

void Grilla::setTop(int t) {
    if (t != top_) {
        top_ = t;
        AvisaEstado();
    }
}

void Grilla::setWidth(int t) {
    if (t != ancho_) {
        ancho_ = t;
        AvisaEstado();
    }
}

void Grilla::setHeight(int t) {
    if (t != alto_) {
        alto_ = t;
        AvisaEstado();
        // The height sets how many rows fit, which limits TopRow, so TopRow is brought back into
        // range.
        AjustaActual();
    }
}

void Grilla::setEnabled(bool h) {
    if (h != habilitada_) {
        habilitada_ = h;
        AvisaEstado();
    }
}
