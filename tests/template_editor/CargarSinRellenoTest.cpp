// Cargar takes a balance whose article code another program stored without the master's fill:
// the balance names its article all the same, on the embedded database and on a site's server.
// Importar finds the article a line's code names as the line's own look-up finds it.

#include "Teclas.h"
#include "VentanaDemo.h"

#include <QFile>
#include <QTemporaryDir>

#ifndef MODELOS_PRUEBAS_TSQL
#include "Comun.h"

#include <sqlite3.h>
#endif

namespace {

class CargarSinRelleno : public ConVentanaDemo {};

TEST_F(CargarSinRelleno, UnSaldoConElCodigoSinRellenoEsUnaLineaComoLosDemas) {
    // Article 1013 (digits: stored right-aligned) and TORN-6X40 (left-aligned) keep their
    // balances of deposit 1 under the bare code; 1001's stays as the master stores it.
    Ejecuta("UPDATE STK_SALDOS_UNIDADES SET IDARTICULO = '1013', STOCK = 9 WHERE IDDEPOSITO = '   1' AND "
            "IDARTICULO = '" +
            UT().RellenaCodigo("1013", 25) + "'");
    Ejecuta(
        "UPDATE STK_SALDOS_UNIDADES SET IDARTICULO = 'TORN-6X40', STOCK = 4 WHERE IDDEPOSITO = '   1' AND "
        "IDARTICULO = '" +
        UT().RellenaCodigo("TORN-6X40", 25) + "'");
    ASSERT_EQ(Filas("SELECT COUNT(*) FROM STK_SALDOS_UNIDADES WHERE IDARTICULO IN ('1013', 'TORN-6X40') AND "
                    "IDDEPOSITO = '   1'"),
              QStringList{"2"});
    NuevaPlantilla();
    Campo("DepositoOrigen").setText("1");
    guion.AgregaRespuesta(Respuesta::Si);
    F().CmdCargar_Click();
    QStringList tomadas;
    for (int f = 1; f < G().Rows(); ++f)
        if (QStringList{"1013", "TORN-6X40", "1001"}.contains(Celda(f, col::CodigoArticulo)))
            tomadas << Celda(f, col::CodigoArticulo) + "|" + Celda(f, col::Unidad) + "|" +
                           Celda(f, col::Cantidad) + "|" + Celda(f, col::Descripcion);
    tomadas.sort();
    // Each in the article's base unit, with its description and the balance's quantity.
    const auto linea = [](const char* codigo, const QString& cantidad) {
        const QStringList a = Filas("SELECT IDUNIDAD, DESCRIPCION FROM V_MA_ARTICULOS WHERE IDARTICULO = '" +
                                    UT().RellenaCodigo(codigo, 25) + "'")
                                  .value(0)
                                  .split('|');
        return QString(codigo) + "|" + a.value(0).trimmed() + "|" + cantidad + "|" + a.value(1).trimmed();
    };
    const QString stock1001 = Filas("SELECT STOCK FROM STK_SALDOS_UNIDADES WHERE IDDEPOSITO = '   1' AND "
                                    "IDARTICULO = '" +
                                    UT().RellenaCodigo("1001", 25) + "'")
                                  .value(0);
    EXPECT_EQ(tomadas.join('\n').toStdString(),
              QStringList({linea("1001", stock1001), linea("1013", "9"), linea("TORN-6X40", "4")})
                  .join('\n')
                  .toStdString());
    // Nothing was left out without a word: the only message after the completion names the
    // suspended articles.
    ASSERT_EQ(guion.Mensajes().size(), 3) << guion.Mensajes().join('\n').toStdString();
    EXPECT_TRUE(guion.Mensajes()[2].startsWith("Estos artículos del depósito no se cargaron:"));
}

TEST_F(CargarSinRelleno, ImportarHallaElArticuloQueElCodigoNombraParaLaIntercalacion) {
    // Stored NO5: the collation takes Nº5 (º is o) for it, in a block that also names NO5.
    Ejecuta("INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION, IDUNIDAD) VALUES ('" +
            UT().RellenaCodigo("NO5", 25) + "', 'Cinco', '  UN')");
    Ejecuta("INSERT INTO STK_SALDOS_UNIDADES (IDARTICULO, EQUIVALENCIA, IDDEPOSITO, STOCK) VALUES ('" +
            UT().RellenaCodigo("NO5", 25) + "', '  UN', '   1', 7)");
    // AB-1 is named ªB-1 (ª is a); codes of signs and letters the master lacks fill two blocks.
    Ejecuta("INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION, IDUNIDAD) VALUES ('" +
            UT().RellenaCodigo("AB-1", 25) + "', 'Uno', '  UN')");
    Ejecuta("UPDATE TA_CONFIGURACION SET Valor = 'Codigo,Cantidad             (Sep: TAB)' WHERE Clave = "
            "'IMPORTAMOV'");
    QTemporaryDir carpeta;
    QFile archivo(carpeta.filePath("n5.txt"));
    ASSERT_TRUE(archivo.open(QIODevice::WriteOnly));
    archivo.write("N\xba"
                  "5\t2\r\nno5\t3\r\nN\xba"
                  "6\t1\r\n\xaa"
                  "B-1\t1\r\ntorn-6x40\t1\r\nA-100\t1\r\n3/8\t1\r\n");
    for (int i = 0; i < 503; ++i)
        archivo.write((i % 2 ? "\xd1QX" : "PZ/") + QByteArray::number(i) + "\t1\r\n");
    archivo.close();
    NuevaPlantilla();
    Campo("DepositoOrigen").setText("1");
    guion.AgregaRespuesta(Respuesta::Si);
    guion.AgregaArchivo(archivo.fileName());
#ifndef MODELOS_PRUEBAS_TSQL
    QStringList enviadas; // the statements SQLite runs, with their values
    const auto traza = [&enviadas](unsigned que) {
        for (sqlite3* db : ConexionesSqliteDeLaCapa())
            sqlite3_trace_v2(
                db, que,
                [](unsigned, void* lista, void* p, void*) {
                    char* sql = sqlite3_expanded_sql(static_cast<sqlite3_stmt*>(p));
                    *static_cast<QStringList*>(lista) << QString::fromUtf8(sql);
                    sqlite3_free(sql);
                    return 0;
                },
                &enviadas);
    };
    traza(SQLITE_TRACE_STMT);
#endif
    F().CmdEspecial_Click();
#ifndef MODELOS_PRUEBAS_TSQL
    traza(0);
    // Each block's articles, its balances and, in one statement, the codes the first read did
    // not return: of signs alone, none.
    EXPECT_EQ(enviadas.filter("QX").size(), 6);
    EXPECT_EQ(enviadas.filter("PZ/").size(), 4);
#endif
    QStringList lineas;
    for (int f = 1; f < G().Rows() - 1; ++f)
        lineas << QStringList{Celda(f, col::CodigoArticulo), Celda(f, col::Descripcion),
                              Celda(f, col::Unidad), Celda(f, col::StockDisponible)}
                      .join('|');
    EXPECT_EQ(lineas.mid(0, 7).join(' ').toStdString(),
              "Nº5|Cinco|UN|7 no5|Cinco|UN|7 Nº6||Inexistente| ªB-1|Uno|UN|0 "
              "torn-6x40|Tornillo autoperforante 6 x 40 mm|UN|4200 A-100||Inexistente| 3/8||Inexistente|");
    EXPECT_EQ(lineas.filter("|Inexistente|").size(), 3 + 503);
}

} // namespace
