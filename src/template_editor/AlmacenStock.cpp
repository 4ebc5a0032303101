/*
 * Builds and runs read-only statements on the stock tables through AD(). Every code or name enters
 * a statement through Literal, and every read goes through Abre with a forward-only, read-only
 * cursor that is closed before the method returns. Bulk reads take the IN lists that ListasIn cuts
 * and add their rows into the caller's maps, keyed by ClaveTexto or ClaveSaldo, so a caller can
 * run one read per list and collect the results in one map. The other methods either return
 * statement text or open record sets that the caller walks and closes.
 */
#include "AlmacenStock.h"

#include "AccesoDatos.h"
#include "FuncionesSqlite.h"
#include "Globales.h"
#include "TextoCampo.h"
#include "Utilidades.h"

namespace {

// An IN list holds at most this many codes.
constexpr int kPorLista = 500;

// Every code and name reaches a statement through here, as a literal quoted by the engine's own
// formatter, never concatenated bare.
QString Literal(const QString& texto) {
    return AD().FormateaValorSQL(texto, QStringLiteral("'"));
}

// Each reader walks its rows once, from the first to Eof, and writes nothing back.
void Abre(const QString& sql, Registros& rs) {
    AD().ObtieneRecordset(sql, rs, nullptr, TipoCursor::SoloAvance, TipoBloqueo::SoloLectura);
}

// The positive balances of a deposit, after their SELECT.
QString SaldosPositivos(const QString& deposito) {
    return QStringLiteral(" FROM STK_SALDOS_UNIDADES WHERE IDDEPOSITO = ") + Literal(deposito) +
           QStringLiteral(" AND stock >0");
}

// The balances of a read, by article and unit.
void TomaSaldos(const QString& sql, AlmacenStock::Saldos& saldos) {
    Registros rs;
    Abre(sql, rs);
    // The rows are inserted, so a key that is already in the map, whether from an earlier list or
    // an earlier row, keeps the last stock read for it.
    for (; !rs.Eof(); rs.MoveNext())
        saldos.insert(AlmacenStock::ClaveSaldo(TextoCampo(rs, "IDARTICULO"), TextoCampo(rs, "EQUIVALENCIA")),
                      UT().TextoADoble(UT().ValorCampo(rs.Fields(QStringLiteral("STOCK")))));
    AD().CierraRecordset(rs);
}

} // namespace

// The "|" keeps article and unit apart, so the pair is the key and not just the two codes joined
// together.
QString AlmacenStock::ClaveSaldo(const QString& articulo, const QString& unidad) {
    return ClaveTexto(articulo) + QLatin1Char('|') + ClaveTexto(unidad);
}

// The lists are cut at kPorLista codes each: 1201 codes give three lists of 500, 500 and 201. An
// empty input gives no list at all, so a caller looping over the result runs no query.
QStringList AlmacenStock::ListasIn(const QStringList& codigos) {
    QStringList listas;
    QString lista;
    int enLista = 0;
    for (const QString& codigo : codigos) {
        // The first code of a list opens it with "("; each later code is preceded by ",".
        lista += (enLista == 0 ? QStringLiteral("(") : QStringLiteral(",")) + Literal(codigo);
        if (++enLista == kPorLista) {
            listas.append(lista + QLatin1Char(')'));
            lista.clear();
            enLista = 0;
        }
    }
    // This closes the last, partial list; when the count is an exact multiple of 500, the loop has
    // already closed every list.
    if (enLista > 0)
        listas.append(lista + QLatin1Char(')'));
    return listas;
}

void AlmacenStock::LeeSaldos(const QString& deposito, const QString& lista, Saldos& saldos) {
    // The query returns one row per article and unit held in the deposit. The with(nolock) hint
    // reads without waiting on other transactions' locks.
    TomaSaldos(QStringLiteral("SELECT IDARTICULO, EQUIVALENCIA, STOCK FROM STK_SALDOS_UNIDADES with(nolock) "
                              "WHERE IDDEPOSITO = ") +
                   Literal(deposito) + QStringLiteral(" AND IDARTICULO IN ") + lista,
               saldos);
}

void AlmacenStock::LeeSaldosTotales(const QString& lista, Saldos& saldos) {
    // The balances are summed per article and unit over every deposit, and the sum is aliased
    // STOCK so that TomaSaldos reads the same column as for one deposit.
    TomaSaldos(QStringLiteral("SELECT IDARTICULO, EQUIVALENCIA, SUM(STOCK) AS STOCK FROM "
                              "STK_SALDOS_UNIDADES with(nolock) WHERE IDARTICULO IN ") +
                   lista + QStringLiteral(" GROUP BY IDARTICULO, EQUIVALENCIA"),
               saldos);
}

void AlmacenStock::LeeMinimosMaximos(const QString& deposito, const QString& lista, MinimosMaximos& mm) {
    Registros rs;
    Abre(QStringLiteral("SELECT IDARTICULO, MINIMO, MAXIMO FROM @ADMIN_V_TA_DEPOSITO_MM with(nolock) WHERE "
                        "IDDEPOSITO = ") +
             Literal(deposito) + QStringLiteral(" AND IDARTICULO IN ") + lista,
         rs);
    // The map is keyed by article alone, since a minimum and a maximum are kept per article in a
    // deposit, not per unit.
    for (; !rs.Eof(); rs.MoveNext())
        mm.insert(ClaveTexto(TextoCampo(rs, "IDARTICULO")),
                  {UT().TextoAMoneda(rs.Fields(QStringLiteral("Minimo"))),
                   UT().TextoAMoneda(rs.Fields(QStringLiteral("Maximo")))});
    AD().CierraRecordset(rs);
}

QString AlmacenStock::SentenciaStockMinimoMaximo(const QString& articulo, const QString& deposito) {
    return QStringLiteral("select * from @ADMIN_V_TA_DEPOSITO_MM  with(nolock) where idarticulo = ") +
           Literal(articulo) + QStringLiteral(" and iddeposito = ") + Literal(deposito);
}

// This is the condition that PuntoPedido passes to each look-up in the articles' master.
QString AlmacenStock::CondicionPuntoPedido(const QString& articulo, const QString& deposito) {
    return QStringLiteral(" idarticulo = ") + Literal(articulo) + QStringLiteral(" and deposito = ") +
           Literal(deposito);
}

bool AlmacenStock::MinimoMaximo(const QString& articulo, const QString& deposito, Moneda& minimo,
                                Moneda& maximo) {
    Registros rs;
    Abre(SentenciaStockMinimoMaximo(articulo, deposito), rs);
    // Only the first row is read. When there is none, `minimo` and `maximo` are left as the caller
    // gave them.
    const bool hay = !rs.Eof();
    if (hay) {
        minimo = UT().TextoAMoneda(rs.Fields(QStringLiteral("Minimo")));
        maximo = UT().TextoAMoneda(rs.Fields(QStringLiteral("Maximo")));
    }
    AD().CierraRecordset(rs);
    return hay;
}

void AlmacenStock::PuntoPedido(const QString& articulo, const QString& deposito, Moneda& stock,
                               Moneda& punto) {
    const QString condicion = CondicionPuntoPedido(articulo, deposito);
    // Each field is a look-up of its own on stk_ma_articulos under the same condition, and its
    // text is read as Moneda.
    const auto valor = [&](const char* campo) {
        return UT().TextoAMoneda(
            AD().ObtieneValorTabla(QStringLiteral("stk_ma_articulos"), articulo, QString::fromLatin1(campo),
                                   QStringLiteral("Idarticulo"), 8, condicion, true, false));
    };
    stock = valor("Stock");
    punto = valor("PuntoPedido");
}

void AlmacenStock::AbreArticulosConSaldo(const QString& deposito, Registros& rs) {
    // This returns the article rows whose code appears among the deposit's positive balances,
    // compared as the balances store them.
    Abre(QStringLiteral("SELECT * FROM V_MA_ARTICULOS with(nolock) WHERE IDARTICULO IN "
                        "(SELECT IDARTICULO FROM STK_SALDOS_UNIDADES WHERE IDDEPOSITO = ") +
             Literal(deposito) + QStringLiteral(" AND stock >0)"),
         rs);
}

void AlmacenStock::AbreArticuloDeSaldo(const QString& relleno, Registros& rs) {
    Abre(QStringLiteral("SELECT * FROM V_MA_ARTICULOS with(nolock) WHERE IDARTICULO = ") + Literal(relleno),
         rs);
}

void AlmacenStock::AbreSaldosPositivos(const QString& deposito, Registros& rs) {
    Abre(QStringLiteral("SELECT *") + SaldosPositivos(deposito), rs);
}

void AlmacenStock::AbreArticulo(const QString& codigo, Registros& rs) {
    // The file's code is trimmed and then filled to 25, so " A1 " is looked up at the width the
    // master stores.
    Abre(QStringLiteral("SELECT * FROM V_MA_ARTICULOS  with(nolock) WHERE IDARTICULO = ") +
             Literal(UT().RellenaCodigo(codigo.trimmed(), 25)),
         rs);
}

void AlmacenStock::AbreArticulos(const QString& lista, Registros& rs) {
    Abre(QStringLiteral("SELECT * FROM V_MA_ARTICULOS  with(nolock) WHERE IDARTICULO IN ") + lista, rs);
}

void AlmacenStock::AbreArticulosNombrados(const QStringList& codigos, Registros& rs) {
    // The codes as a table joined to the master: the engine's own collation pairs each with its
    // row, as the look-up of one code compares them. A code comes from a file: quoted.
    const QString posicion = QLatin1StringView(kPosicionCodigo);
    QString sql = QStringLiteral("SELECT C.") + posicion +
                  QStringLiteral(", A.* FROM V_MA_ARTICULOS A with(nolock) INNER JOIN (");
    // For the codes X and Y this builds "(SELECT 0 AS POSICION_CODIGO, X AS CODIGO UNION ALL
    // SELECT 1, Y) C", with X and Y quoted. Only the first branch names the columns, and UNION ALL
    // keeps duplicates, so each code keeps its own position. A code that names no row drops out of
    // the inner join.
    for (qsizetype i = 0; i < codigos.size(); ++i)
        sql += i == 0 ? QStringLiteral("SELECT 0 AS ") + posicion + QStringLiteral(", ") +
                            Literal(codigos[i]) + QStringLiteral(" AS CODIGO")
                      : QStringLiteral(" UNION ALL SELECT ") + QString::number(i) + QStringLiteral(", ") +
                            Literal(codigos[i]);
    Abre(sql + QStringLiteral(") C ON A.IDARTICULO = C.CODIGO"), rs);
}

QString AlmacenStock::SentenciaConsultaDepositos() {
    return QStringLiteral("SELECT DESCRIPCION, IDDEPOSITO FROM @ADMIN_V_TA_DEPOSITO ORDER BY DESCRIPCION");
}

bool AlmacenStock::TransferenciaAplicada(const QString& numero) {
    // Both types are stored filled to 4, as every voucher type is: the bare codes find no row.
    const QString transferencia = UT().RellenaCodigo(QStringLiteral("TR"), 4);
    const QString viaje = UT().RellenaCodigo(QStringLiteral("VJ"), 4);
    // The row sought is the transfer's type and number whose origin is a trip voucher.
    return AD().ExisteRegistro(
        QStringLiteral("MV_APLICACION"), transferencia, QStringLiteral("TC"), nullptr, 8,
        QStringLiteral("TC=") + Literal(transferencia) + QStringLiteral(" AND IDCOMPROBANTE = ") +
            Literal(numero) + QStringLiteral(" AND TCO_ORIGEN = ") + Literal(viaje));
}
