/*
 * Flags problem lines of the article grid and clears the flags once they are fixed. A line is
 * flagged by colouring its description cell and, for a missing article or a doubtful quantity, by
 * writing a code in its error column. The colour is removed only when the line is emptied or every
 * check passes. Before a save, PrimeraPendiente reports the first line that still needs
 * correcting, and Aviso gathers a capped list of problems for a single message.
 */
#include "LineasMarcadas.h"

#include "ColumnasArticulos.h"
#include "ValidacionLineas.h"

namespace LineasMarcadas {

namespace {

// A file's line tells it in its unit; a stored line, which keeps its unit, in its error code.
bool ArticuloInexistente(const Grilla& g, int fila) {
    // The unit is compared ignoring case, but the error code must match exactly.
    return g.TextMatrix(fila, col::Unidad).trimmed().compare(Inexistente(), Qt::CaseInsensitive) == 0 ||
           g.TextMatrix(fila, col::CodError) == Inexistente();
}

bool CantidadNoNumero(const Grilla& g, int fila) {
    return !ValidacionLineas::CantidadValida(g.TextMatrix(fila, col::Cantidad));
}

// Kept in the line's error code, where a stored line carries only "Inexistente".
const QString kCantidadDudosa = QStringLiteral("CantidadDudosa");

bool CantidadDudosa(const Grilla& g, int fila) {
    return g.TextMatrix(fila, col::CodError) == kCantidadDudosa;
}

const QString kCorrija = QStringLiteral(" Corríjala o bórrela antes de grabar.");

} // namespace

const QString& Inexistente() {
    static const QString texto = QStringLiteral("Inexistente");
    return texto;
}

void Marca(Grilla& g, int fila) {
    const int filaActual = g.Row();
    const int colActual = g.Col();
    // setCellBackColor paints the current cell, so the cursor is moved to the description cell and
    // then put back where it was; without the restore, the user's cursor would jump to that
    // column.
    g.setRow(fila);
    g.setCol(col::Descripcion);
    g.setCellBackColor(ColorMarca);
    g.setRow(filaActual);
    g.setCol(colActual);
}

void MarcaArticuloInexistente(Grilla& g, int fila) {
    g.setTextMatrix(fila, col::CodError, Inexistente());
    Marca(g, fila);
}

void MarcaCantidadDudosa(Grilla& g, int fila) {
    g.setTextMatrix(fila, col::CodError, kCantidadDudosa);
    Marca(g, fila);
}

void ArticuloHallado(Grilla& g, int fila) {
    // The range check keeps TextMatrix within the grid's rows. Only the "Inexistente" code is
    // cleared here, so a CantidadDudosa code stays until CantidadDada clears it.
    if (fila >= g.FixedRows() && fila < g.Rows() && g.TextMatrix(fila, col::CodError) == Inexistente())
        g.setTextMatrix(fila, col::CodError, QString());
    DesmarcaSiCorrecta(g, fila);
}

void CantidadDada(Grilla& g, int fila) {
    if (fila >= g.FixedRows() && fila < g.Rows() && CantidadDudosa(g, fila))
        g.setTextMatrix(fila, col::CodError, QString());
    DesmarcaSiCorrecta(g, fila);
}

void DesmarcaSiCorrecta(Grilla& g, int fila) {
    // Lines that are not coloured are left alone, so a line that was never flagged is never
    // repainted.
    if (fila < g.FixedRows() || fila >= g.Rows() || g.ColorFondo(fila, col::Descripcion) != ColorMarca)
        return;
    // An emptied line has nothing left to correct.
    const bool vacia = g.TextMatrix(fila, col::CodigoArticulo).trimmed().isEmpty();
    // Every check must pass before the colour goes. For example, a line whose article was found
    // but whose quantity reads "abc" stays coloured.
    if (!vacia && (ArticuloInexistente(g, fila) || CantidadNoNumero(g, fila) || CantidadDudosa(g, fila)))
        return;
    const int filaActual = g.Row();
    const int colActual = g.Col();
    g.setRow(fila);
    g.setCol(col::Descripcion);
    g.setCellBackColor(0);
    g.setRow(filaActual);
    g.setCol(colActual);
}

std::optional<LineaPendiente> PrimeraPendiente(const Grilla& g) {
    for (int fila = g.FixedRows(); fila < g.Rows(); ++fila) {
        const QString codigo = g.TextMatrix(fila, col::CodigoArticulo).trimmed();
        if (codigo.isEmpty())
            continue; // not a line: the save skips it
        const QString linea = QStringLiteral("La línea %1 (%2)").arg(fila).arg(codigo);
        // The checks run in this order (missing article, then doubtful quantity, then a quantity
        // that is not a number), so each line reports only its first problem. The number shown is
        // the grid row: row 3 with code 10 reads "La línea 3 (10)".
        if (ArticuloInexistente(g, fila))
            return LineaPendiente{fila, col::CodigoArticulo,
                                  linea + QStringLiteral(" tiene un artículo inexistente.") + kCorrija};
        const QString cantidad =
            QStringLiteral(" (\"") + g.TextMatrix(fila, col::Cantidad).trimmed() + QStringLiteral("\")");
        if (CantidadDudosa(g, fila))
            return LineaPendiente{fila, col::Cantidad,
                                  linea + QStringLiteral(" tiene una cantidad dudosa") + cantidad +
                                      QStringLiteral(": el archivo traía más campos que los de su formato.") +
                                      kCorrija};
        if (CantidadNoNumero(g, fila))
            return LineaPendiente{fila, col::Cantidad,
                                  linea + QStringLiteral(" tiene una cantidad que no es un número") +
                                      cantidad + QStringLiteral(".") + kCorrija};
    }
    return std::nullopt;
}

void Aviso::Agrega(const QString& donde, const QString& motivo) {
    // Every problem is counted, but only the first MaximoListado are kept as text.
    ++total_;
    if (listadas_.size() < MaximoListado)
        listadas_ << donde + QStringLiteral(": ") + motivo;
}

QString Aviso::Texto(const QString& encabezado) const {
    QString texto = encabezado;
    for (const QString& l : listadas_)
        texto += QStringLiteral("\r\n") + l;
    if (total_ > listadas_.size())
        texto += QStringLiteral("\r\n... y %1 más.").arg(total_ - listadas_.size());
    return texto;
}

} // namespace LineasMarcadas
