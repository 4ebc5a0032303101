// Template storage alone, without the window, on a copy of the demo database: a template
// written, read back, replaced and refused as one batch.

#include "AlmacenModelos.h"
#include "AccesoDatos.h"
#include "BaseDemo.h"
#include "BaseEmbebida.h"
#include "Globales.h"
#include "Regional.h"
#include "Registros.h"
#include "Utilidades.h"
#include "VentanaDemo.h"

#include <gtest/gtest.h>

namespace {

// Fixture on the demo database copy; its helpers read stored rows back so that each test can
// compare them with what the batch was meant to write.
class AlmacenModelosTest : public ConBaseDemo {
protected:
    static QStringList Filas(const QString& sql) { return FilasConsulta(sql); }
    // Reads a template's lines through AbreLineas and renders each as article|quantity|unit,
    // trimming the padded text columns and showing the quantity through CantidadCargada, so 2.5
    // reads back as "2,5".
    static QStringList Lineas(qint16 id) {
        Registros rs;
        AlmacenModelos::AbreLineas(id, rs);
        QStringList filas;
        for (; !rs.Eof(); rs.MoveNext())
            filas << UT().ValorATexto(rs.Fields(QStringLiteral("IdArticulo"))).trimmed() + u'|' +
                         AlmacenModelos::CantidadCargada(rs.Fields(QStringLiteral("Cantidad"))) + u'|' +
                         UT().ValorATexto(rs.Fields(QStringLiteral("IdUnidad"))).trimmed();
        return filas;
    }
    // A fixed header where only the name varies; the expected INSERT shows the detail " Lunes "
    // stored trimmed and the type, deposit and reason codes right-padded to four characters.
    static AlmacenModelos::Cabecera Cabecera(const QString& nombre) {
        AlmacenModelos::Cabecera c;
        c.nombre = nombre;
        c.detalle = QStringLiteral(" Lunes ");
        c.tipo = QStringLiteral("AJN");
        c.depositoOrigen = QStringLiteral("1");
        c.motivo = QStringLiteral("2");
        c.anclar = 1;
        return c;
    }

    // Comma and dot separators with two digits, so the typed "2,5" is written as 2.5 and 1.25
    // loads as "1,25".
    Regional::Fijo regional{QLatin1Char(','), QLatin1Char('.'), 2};
};

TEST_F(AlmacenModelosTest, GuardaLeeReemplazaYRechazaComoUnaSolaTanda) {
    const qint16 id = AlmacenModelos::NuevoId();
    EXPECT_EQ(id, 3); // the demo holds templates 1 and 2
    Registros rs;
    // A name not stored yields 0; "Null" is an ordinary name here, not a database null.
    EXPECT_EQ(AlmacenModelos::IdDeNombre(QStringLiteral("Null"), rs), 0);

    AlmacenModelos tanda;
    // Deleting identifier 0 matches no row; the batch always opens with its two deletes, as the
    // expected statements show.
    tanda.Borra(0);
    tanda.AgregaCabecera(id, Cabecera(QStringLiteral("Null")));
    tanda.AgregaLinea(QStringLiteral("1001"), QStringLiteral("5"), QStringLiteral("UN"));
    // A blank article adds no statement: the expected batch holds only two line INSERTs.
    tanda.AgregaLinea(QStringLiteral("   "), QStringLiteral("9"), QStringLiteral("UN")); // no article
    tanda.AgregaLinea(QStringLiteral("TORN-6X40"), QStringLiteral("2,5"), QStringLiteral("CJ"));
    // Each INSERT is followed by an empty entry. Article codes are padded to 25, "1001" to the
    // right and "TORN-6X40" to the left; units are padded to four.
    const QStringList esperadas{
        "DELETE V_CPTES_MODELO_CAB WHERE IdVardelio = 0", "DELETE V_CPTES_MODELO_DET WHERE IdVardelio = 0",
        // NOLINTNEXTLINE(bugprone-suspicious-missing-comma): one statement written over two lines.
        "INSERT INTO V_CPTES_MODELO_CAB (IdVardelio,nombre,DETALLE,TCDefault,DepositoOrigen,DepositoDestino,"
        "IdMotivoStock,AnclarAlMenu) VALUES (3,'Null','Lunes',' AJN','   1','    ','   2','1')",
        "",
        "INSERT INTO V_CPTES_MODELO_DET (IdVardelio,IdArticulo,Cantidad,IdUnidad) VALUES "
        "(3,'                     1001',5,'  UN')",
        "",
        "INSERT INTO V_CPTES_MODELO_DET (IdVardelio,IdArticulo,Cantidad,IdUnidad) VALUES "
        "(3,'TORN-6X40                ',2.5,'  CJ')",
        ""};
    EXPECT_EQ(tanda.Sentencias().join(u'\n').toStdString(), esperadas.join(u'\n').toStdString());
    QString texto;
    // On failure the script's messages are printed; on success texto holds the whole batch sent.
    ASSERT_TRUE(tanda.Ejecuta(texto)) << guion.Mensajes().join(u'\n').toStdString();
    EXPECT_TRUE(texto.startsWith(QStringLiteral("BEGIN TRANSACTION ")));

    // Read back by its name, any case: the header and the lines in their order.
    EXPECT_EQ(AlmacenModelos::IdDeNombre(QStringLiteral("NULL"), rs), id);
    // rs stays on the header row that IdDeNombre found, so its fields can be read straight away.
    EXPECT_EQ(AlmacenModelos::Anclado(rs.Fields(QStringLiteral("AnclarAlMenu"))), 1);
    EXPECT_EQ(Lineas(id), (QStringList{"1001|5|UN", "TORN-6X40|2,5|CJ"}));
    Registros tipo;
    // The type is looked up by its padded code, as stored in TCDefault.
    AlmacenModelos::AbreTipo(QStringLiteral(" AJN"), tipo);
    ASSERT_FALSE(tipo.Eof());

    // Replaced under the same identifier: the old lines go.
    AlmacenModelos otro;
    // The deletes under the same identifier drop the earlier lines, so only 1002 remains
    // afterwards.
    otro.Borra(id);
    otro.AgregaCabecera(id, Cabecera(QStringLiteral("Null")));
    otro.AgregaLinea(QStringLiteral("1002"), QStringLiteral("7"), QStringLiteral("UN"));
    ASSERT_TRUE(otro.Ejecuta(texto));
    EXPECT_EQ(Lineas(id), QStringList{"1002|7|UN"});

    // A refused line (a code longer than its column) stores nothing of the batch.
    const QStringList antes = Filas(QStringLiteral("SELECT * FROM V_CPTES_MODELO_CAB ORDER BY IdVardelio")) +
                              Filas(QStringLiteral("SELECT * FROM V_CPTES_MODELO_DET ORDER BY Linea"));
    AlmacenModelos rechazado;
    rechazado.Borra(id);
    rechazado.AgregaCabecera(id, Cabecera(QStringLiteral("Null")));
    // Thirty characters exceed the article column, so the database refuses this INSERT.
    rechazado.AgregaLinea(QString(30, QLatin1Char('X')), QStringLiteral("1"), QStringLiteral("UN"));
    // Clearing the script leaves only this refusal's messages to check.
    guion.Limpia();
    EXPECT_FALSE(rechazado.Ejecuta(texto));
    EXPECT_FALSE(guion.Mensajes().isEmpty()); // the refusal is shown
    // Equal full table contents prove that the deletes earlier in the refused batch were undone
    // too.
    EXPECT_EQ(Filas(QStringLiteral("SELECT * FROM V_CPTES_MODELO_CAB ORDER BY IdVardelio")) +
                  Filas(QStringLiteral("SELECT * FROM V_CPTES_MODELO_DET ORDER BY Linea")),
              antes);
}

#ifndef MODELOS_PRUEBAS_TSQL
// A SQLite file through ODBC speaks SQLite's dialect: a save's and a delete's own transaction send
// no T-SQL lock (its BEGIN holds the file).
TEST_F(AlmacenModelosTest, ATravesDeOdbcAUnArchivoSqliteSeGuardaYSeBorra) {
    const QString ruta = Carpeta() + "/odbc.db";
    // A bare SQLite file holding only the two template tables, reached through ODBC instead of the
    // demo connection.
    BaseEmbebida::Crea(
        ruta,
        {"CREATE TABLE V_CPTES_MODELO_CAB (IdVardelio INTEGER PRIMARY KEY, nombre, DETALLE, "
         "TCDefault, DepositoOrigen, DepositoDestino, IdMotivoStock, AnclarAlMenu);\nCREATE TABLE "
         "V_CPTES_MODELO_DET (Linea INTEGER PRIMARY KEY, IdVardelio, IdArticulo, Cantidad, IdUnidad);"});
    AD().AsignaServidor(QStringLiteral("odbc"));
    AD().Conecta(false, 0, QStringLiteral("DRIVER={SQLite3};Database=") + ruta);
    // First round stores header 1, second round only deletes it, so the count goes 1 then 0.
    for (const char* guardados : {"1", "0"}) {
        AlmacenModelos tanda;
        tanda.Borra(1);
        if (guardados == QLatin1String("1"))
            tanda.AgregaCabecera(1, Cabecera(QStringLiteral("POR ODBC")));
        // Here the caller brackets Ejecuta with its own transaction; texto is printed if the save
        // fails.
        AlmacenModelos::IniciaTransaccion();
        QString texto;
        EXPECT_TRUE(tanda.Ejecuta(texto, &texto)) << texto.toStdString();
        AlmacenModelos::ConfirmaTransaccion();
        EXPECT_EQ(Filas(QStringLiteral("SELECT count(*) FROM V_CPTES_MODELO_CAB")), QStringList{guardados});
    }
}
#endif

TEST_F(AlmacenModelosTest, ValoresGuardados) {
    // 32767.2 truncates to 32767, text "12" converts, and 32768, past the qint16 range, throws.
    EXPECT_EQ(AlmacenModelos::Entero16(QVariant(32767.2)), 32767);
    EXPECT_EQ(AlmacenModelos::Entero16(QVariant(QStringLiteral("12"))), 12);
    EXPECT_THROW(AlmacenModelos::Entero16(QVariant(32768)), ErrorSistema);
    // Loaded quantities lose their sign and trailing zeros and use the decimal comma; an empty
    // string gives an empty text.
    EXPECT_EQ(AlmacenModelos::CantidadCargada(QVariant(-3.0)), "3");
    EXPECT_EQ(AlmacenModelos::CantidadCargada(QVariant(-1.25)), "1,25");
    EXPECT_EQ(AlmacenModelos::CantidadCargada(QVariant(QString())), "");
    // Any nonzero number, including -1, counts as anchored, as does "True"; "false" and a null
    // value do not.
    for (const auto& [valor, esperado] :
         std::initializer_list<std::pair<QVariant, int>>{{QVariant(1), 1},
                                                         {QVariant(0), 0},
                                                         {QVariant(-1), 1},
                                                         {QVariant(QStringLiteral("True")), 1},
                                                         {QVariant(QStringLiteral("false")), 0},
                                                         {QVariant(), 0}})
        EXPECT_EQ(AlmacenModelos::Anclado(valor), esperado) << valor.toString().toStdString();
}

} // namespace
