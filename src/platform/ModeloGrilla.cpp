/*
 * Adapts a Grilla to Qt's table model. The model registers as the grid's observer on construction
 * and unregisters on destruction, and turns each grid notification into the matching begin/end
 * model calls. filas_ and cols_ hold the counts the views were last told; Sincroniza copies them
 * from the grid at the end of each structural change. data and headerData check every index
 * against both the told and the current counts. When alAgregar_ is set, rows appended at the
 * grid's end are held back, and TomaFilas later announces all of them as one insertion.
 */
#include "ModeloGrilla.h"

#include <QBrush>
#include <QColor>
#include <utility>

namespace {

// Digits with point or comma separators and an optional sign: what the grid's general
// alignment puts on the right.
bool PareceNumero(const QString& texto) {
    // Examples: "-1.234,5" and "1.2.3" pass. "+", "" and "1e5" fail, because a digit is required
    // and only point or comma may accompany the digits.
    const QString t = texto.trimmed();
    qsizetype i = 0;
    // Only one leading sign is allowed; a sign elsewhere fails.
    if (i < t.size() && (t[i] == u'-' || t[i] == u'+'))
        ++i;
    bool digito = false;
    for (; i < t.size(); ++i) {
        const QChar c = t[i];
        if (c.isDigit())
            digito = true;
        else if (c != u'.' && c != u',')
            return false;
    }
    return digito;
}

} // namespace

ModeloGrilla::ModeloGrilla(Grilla& grilla, QObject* padre)
    : QAbstractTableModel(padre), grilla_(grilla), filas_(grilla.Rows()), cols_(grilla.Cols()) {
    grilla_.AgregaObservador(this);
}

ModeloGrilla::~ModeloGrilla() {
    grilla_.QuitaObservador(this);
}

void ModeloGrilla::Sincroniza() {
    filas_ = grilla_.Rows();
    cols_ = grilla_.Cols();
}

bool ModeloGrilla::ColumnaOculta(int col) const {
    // Both the told count and the grid's count are checked, so a column the grid dropped while
    // views still show it reads as not hidden.
    return col >= 0 && col < cols_ && col < grilla_.Cols() && grilla_.ColumnaOculta(col);
}

int ModeloGrilla::rowCount(const QModelIndex& padre) const {
    return padre.isValid() ? 0 : filas_;
}

int ModeloGrilla::columnCount(const QModelIndex& padre) const {
    return padre.isValid() ? 0 : cols_;
}

// 0 returns an invalid QColor, and data turns that into no brush, which leaves the view's default
// colour.
QColor ModeloGrilla::ColorDesdeBgr(int bgr) {
    if (bgr == 0)
        return {};
    // Blue is the high byte. For example, 0x00FF8040 gives red 0x40, green 0x80 and blue 0xFF.
    return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
}

Qt::Alignment ModeloGrilla::AlineacionQt(int alineacion, const QString& texto) {
    if (alineacion == Alineacion::General)
        return (PareceNumero(texto) ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
    // Codes at or above DerechaArriba align right, codes from CentroArriba up to it centre, and
    // lower codes align left. The vertical part cycles top, centre, bottom with the code modulo 3.
    // Negative codes are clamped to 0 and so align top.
    Qt::Alignment h = Qt::AlignLeft;
    if (alineacion >= Alineacion::DerechaArriba)
        h = Qt::AlignRight;
    else if (alineacion >= Alineacion::CentroArriba)
        h = Qt::AlignHCenter;
    static constexpr Qt::AlignmentFlag verticales[] = {Qt::AlignTop, Qt::AlignVCenter, Qt::AlignBottom};
    return h | verticales[std::max(0, alineacion) % 3];
}

QVariant ModeloGrilla::data(const QModelIndex& indice, int rol) const {
    // An index made by another model is refused rather than read against this grid.
    if (!indice.isValid() || indice.model() != this)
        return {};
    const int f = indice.row(), c = indice.column();
    // While Redraw is off the grid may already be smaller than what the views were told.
    if (f >= filas_ || c >= cols_ || f >= grilla_.Rows() || c >= grilla_.Cols())
        return {};
    switch (rol) {
    case Qt::DisplayRole:
        return grilla_.TextMatrix(f, c);
    case Qt::BackgroundRole: {
        const QColor color = ColorDesdeBgr(grilla_.ColorFondo(f, c));
        return color.isValid() ? QVariant(QBrush(color)) : QVariant();
    }
    case Qt::ForegroundRole: {
        const QColor color = ColorDesdeBgr(grilla_.ColorLetra(f, c));
        return color.isValid() ? QVariant(QBrush(color)) : QVariant();
    }
    case Qt::TextAlignmentRole:
        // Under General the alignment follows each cell's text, so one column can mix right- and
        // left-aligned cells.
        return int(AlineacionQt(grilla_.ColAlignment(c), grilla_.TextMatrix(f, c)));
    case RolFija:
        // Fixed rows and columns are reported, not hidden: they stay in the model and the view
        // styles them.
        return f < grilla_.FixedRows() || c < grilla_.FixedCols();
    default:
        return {};
    }
}

QVariant ModeloGrilla::headerData(int seccion, Qt::Orientation orientacion, int rol) const {
    if (orientacion == Qt::Horizontal && seccion >= 0 && seccion < cols_ && seccion < grilla_.Cols()) {
        switch (rol) {
        case Qt::DisplayRole:
            // The header repeats row 0's text only when the grid has a fixed row and at least one
            // row.
            if (grilla_.FixedRows() > 0 && grilla_.Rows() > 0)
                return grilla_.TextMatrix(0, seccion);
            return {};
        case RolOculta:
            return grilla_.ColumnaOculta(seccion);
        case RolAncho:
            return grilla_.ColWidth(seccion);
        default:
            break;
        }
    }
    // Vertical headers and other roles get the base class's default numbering.
    return QAbstractTableModel::headerData(seccion, orientacion, rol);
}

Qt::ItemFlags ModeloGrilla::flags(const QModelIndex& indice) const {
    if (!indice.isValid())
        return Qt::NoItemFlags;
    // A disabled grid makes every cell neither enabled nor selectable.
    return grilla_.Enabled() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

// Announces in one insertion every row the grid has beyond the told count. For example, told 10
// with the grid at 25 announces rows 10–24. When the grid has no more rows than told, nothing is
// sent.
void ModeloGrilla::TomaFilas() {
    const int filas = grilla_.Rows();
    if (filas <= filas_)
        return;
    beginInsertRows({}, filas_, filas - 1);
    filas_ = filas;
    endInsertRows();
}

void ModeloGrilla::AntesDeInsertarFilas(int primera, int ultima) {
    // An insertion is deferred only when a callback is set, it starts at the grid's current end,
    // and the grid is not smaller than the told count. No beginInsertRows is issued then, so
    // FilasInsertadas must not call endInsertRows.
    if (alAgregar_ && primera == grilla_.Rows() && grilla_.Rows() >= filas_) {
        agregando_ = true;
        return;
    }
    // Pending appended rows are announced first, so the new range refers to rows the views already
    // know.
    TomaFilas();
    beginInsertRows({}, primera, ultima);
}

void ModeloGrilla::FilasInsertadas() {
    // Resets the flag and runs the callback instead of ending an insertion that was never begun.
    if (std::exchange(agregando_, false)) {
        alAgregar_();
        return;
    }
    // The counts are updated before endInsertRows, so views that react to it read the new
    // rowCount.
    Sincroniza();
    endInsertRows();
}

void ModeloGrilla::AntesDeQuitarFilas(int primera, int ultima) {
    // Held-back rows are announced before the removal, so the removed range is valid for the
    // views.
    TomaFilas();
    beginRemoveRows({}, primera, ultima);
}

void ModeloGrilla::FilasQuitadas() {
    Sincroniza();
    endRemoveRows();
}

void ModeloGrilla::AntesDeInsertarColumnas(int primera, int ultima) {
    TomaFilas();
    beginInsertColumns({}, primera, ultima);
}

void ModeloGrilla::ColumnasInsertadas() {
    Sincroniza();
    endInsertColumns();
}

void ModeloGrilla::AntesDeQuitarColumnas(int primera, int ultima) {
    TomaFilas();
    beginRemoveColumns({}, primera, ultima);
}

void ModeloGrilla::ColumnasQuitadas() {
    Sincroniza();
    endRemoveColumns();
}

void ModeloGrilla::AntesDeReiniciar() {
    // No TomaFilas is needed here: Sincroniza at the end of the reset picks up any held-back rows.
    beginResetModel();
}

void ModeloGrilla::Reiniciado() {
    Sincroniza();
    endResetModel();
}

void ModeloGrilla::CeldasCambiadas(int fila1, int col1, int fila2, int col2) {
    // The range is clamped to the told counts, so cells in rows not yet announced produce no
    // signal. For example, fila2=30 with filas_=20 becomes 19.
    fila2 = std::min(fila2, filas_ - 1);
    col2 = std::min(col2, cols_ - 1);
    if (fila1 < 0 || col1 < 0 || fila1 > fila2 || col1 > col2)
        return;
    emit dataChanged(index(fila1, col1), index(fila2, col2));
    // The horizontal header shows row 0's text, so a change touching row 0 also refreshes the
    // header.
    if (fila1 == 0 && grilla_.FixedRows() > 0)
        emit headerDataChanged(Qt::Horizontal, col1, col2);
}

void ModeloGrilla::FormatoCambiado(int col1, int col2) {
    // col1 < 0 means every column: 0 to cols_-1. With no columns, c2 is -1 and no header signal is
    // sent, but formatoCambiado still goes out with the original arguments.
    const int c1 = col1 < 0 ? 0 : col1;
    const int c2 = col1 < 0 ? cols_ - 1 : std::min(col2, cols_ - 1);
    if (c1 <= c2)
        emit headerDataChanged(Qt::Horizontal, c1, c2);
    emit formatoCambiado(col1, col2);
}

void ModeloGrilla::EstadoCambiado() {
    emit estadoCambiado();
}
