// Texts that the server reads as one comment and SQLite, which ends a block comment at its first
// "*/", would read as more SQL, on every road a text takes to the database: a statement, a batch
// in a transaction, a record set translated or not, one opened on the connection with the text
// the caller translated, AbreRecordset's condition. The embedded database refuses each before
// anything of it runs; the server runs it as the comment it reads. A NUL counts as removed, as it
// is before the text reaches either. The table is as it was either way. Also on the T-SQL server.

#include "AccesoDatos.h"
#include "Ayudas.h"
#include "BaseDemo.h"
#include "Globales.h"
#include "Registros.h"
#include "RutinasSql.h"
#include "TandasSql.h"

#include <functional>
#include <optional>

namespace {

// The batch runner over one text, quiet; its refusal raised as the other roads raise theirs.
void CorreTanda(const QString& texto) {
    bool hayError = false;
    qint32 numero = 0;
    QString tanda, mensajes;
    GActualizarDatoScript({texto}, hayError, numero, false, false, tanda, mensajes, false);
    if (hayError)
        throw ErrorSistema(numero, tanda);
}

class TextosComentados : public ConBaseDemo {
protected:
    void SetUp() override {
        ConBaseDemo::SetUp();
        AD().EjecutaSQL("CREATE TABLE T (N INT PRIMARY KEY)");
        Repone();
    }
    // Rows 1, 2 and 3, whatever a case left.
    static void Repone() {
        AD().EjecutaSQL("DELETE FROM T\rINSERT INTO T (N) VALUES (1)\rINSERT INTO T (N) VALUES (2)\r"
                        "INSERT INTO T (N) VALUES (3)");
    }
    static std::string Filas() {
        Registros rs;
        AD().ObtieneRecordset("SELECT N FROM T ORDER BY N", rs);
        QStringList n;
        for (; !rs.Eof(); rs.MoveNext())
            n << rs.Fields(0).toString();
        return n.join(u',').toStdString();
    }
    static int Cuenta(Registros& rs) {
        int n = 0;
        if (rs.State() == 1)
            for (; !rs.Eof(); rs.MoveNext())
                ++n;
        return n;
    }
};

// What follows "N = 1" in each text.
const QString kNul(QChar(0));
const QStringList kComentarios = {"/* a /* b */ ; DELETE FROM T; -- */", "/* a /* b */ OR 1 = 1 -- */",
                                  "/* x /" + kNul + "* y */ ; DELETE FROM T; -- */"};

// Each road runs `condicion` after "SELECT ... FROM T WHERE ": the error's number (0 for none) and
// the rows it gave.
struct Camino {
    const char* nombre;
    std::function<long(const QString& condicion, int& filas)> corre;
};

} // namespace

TEST_F(TextosComentados, EveryRoadRunsWhatTheServerReadsAsOneComment) {
    const auto consulta = [](const QString& condicion) { return "SELECT N FROM T WHERE " + condicion; };
    const auto enSet = [&](const std::function<void(Registros&)>& abre, int& filas) {
        Registros rs;
        const long numero = NumeroDeError([&] { abre(rs); });
        filas = Cuenta(rs);
        return numero;
    };
    const std::vector<Camino> caminos = {
        {"EjecutaSQL",
         [&](const QString& c, int& filas) {
             return enSet([&](Registros& rs) { AD().EjecutaSQL(consulta(c), &rs); }, filas);
         }},
        {"GActualizarDatoScript",
         [&](const QString& c, int& filas) {
             bool hayError = false;
             qint32 numero = 0;
             QString tanda, mensajes;
             GActualizarDatoScript({consulta(c)}, hayError, numero, false, false, tanda, mensajes, false);
             filas = 1; // the batch gives no rows
             return hayError ? static_cast<long>(numero) : 0L;
         }},
        {"ObtieneRecordset",
         [&](const QString& c, int& filas) {
             return enSet([&](Registros& rs) { AD().ObtieneRecordset(consulta(c), rs); }, filas);
         }},
        {"ObtieneRecordset traducida",
         [&](const QString& c, int& filas) {
             return enSet(
                 [&](Registros& rs) {
                     AD().ObtieneRecordset(AD().TraduceSQL(consulta(c)), rs, nullptr, TipoCursor::SoloAvance,
                                           TipoBloqueo::SoloLectura, -1, false);
                 },
                 filas);
         }},
        {"Registros::Open",
         [&](const QString& c, int& filas) {
             return enSet([&](Registros& rs) { rs.Open(AD().TraduceSQL(consulta(c)), AD().LeeConexion()); },
                          filas);
         }},
        {"IF EXISTS",
         [&](const QString& c, int& filas) {
             const QString si = "IF EXISTS(" + consulta(c) + ") " + consulta("N = 1");
             return enSet([&](Registros& rs) { AD().ObtieneRecordset(si, rs); }, filas);
         }},
        {"AbreRecordset",
         [&](const QString& c, int& filas) {
             guion.Limpia();
             guion.AgregaRespuesta(Respuesta::Abortar);
             Registros rs;
             const bool hallado = AbreRecordset("T", "", "", &rs, {}, c, true);
             filas = Cuenta(rs);
             return hallado || guion.Mensajes().isEmpty() ? 0L : -1L;
         }},
    };
    for (const QString& comentario : kComentarios)
        for (const Camino& camino : caminos) {
            int filas = -1;
            const long numero = camino.corre("N = 1 " + comentario, filas);
            if (PruebasEnServidorTsql()) {
                EXPECT_EQ(numero, 0) << camino.nombre << ": " << comentario.toStdString();
                EXPECT_EQ(filas, 1) << camino.nombre << ": " << comentario.toStdString();
            } else {
                EXPECT_EQ(numero, camino.nombre == std::string("AbreRecordset") ? -1 : 102)
                    << camino.nombre << ": " << comentario.toStdString();
            }
            EXPECT_EQ(Filas(), "1,2,3") << camino.nombre << ": " << comentario.toStdString();
            Repone();
        }
}

// A statement whose comment the server never sees closed (a "/*" inside it) is refused by both,
// also where the embedded database would run it with its values bound.
TEST_F(TextosComentados, ACommentTheServerLeavesOpenIsRefusedByBoth) {
    for (const QString& sql : {QStringLiteral("INSERT INTO T (N /* a /* b */) VALUES (7)"),
                               "INSERT INTO T (N /* a /" + kNul + "* b */) VALUES (7)"}) {
        Registros rs;
        const long numero = NumeroDeError([&] { AD().ObtieneRecordset(sql, rs); });
        if (PruebasEnServidorTsql())
            EXPECT_NE(numero, 0);
        else
            EXPECT_EQ(numero, 113);
        EXPECT_EQ(Filas(), "1,2,3") << sql.toStdString();
        Repone();
    }
}

// A text is read as the server reads a batch, on every road: one that cannot be read whole (a typo,
// a line cut from its statement by ";", too many values, a "GO" line, a comment left open on any
// line, its own too) runs none of it; a missing table or a failed conversion ends it where it
// stands; a statement on a table an earlier one makes runs. A batch undoes what ran.
TEST_F(TextosComentados, ATextIsReadAsTheServerReadsABatch) {
    struct Caso {
        QString texto;
        long numero;       // on the embedded database (-1: any refusal)
        const char* tabla; // after the text outside a batch (on the server, but for a syntax error or
                           // an open comment: the same on both roads)
    };
    const QString d1 = "DELETE FROM T WHERE N = 1", d3 = "\rDELETE FROM T WHERE N = 3";
    for (const Caso& caso : std::vector<Caso>{
             {d1 + "\rDELETEE FROM T WHERE N = 2" + d3, 102, "1,2,3"},
             {d1 + ";\rAND N = 9", 102, "1,2,3"},
             {d1 + "\rGO" + d3, 102, "1,2,3"},
             {d1 + "\r/* abierto", 113, "1,2,3"},
             {d1 + "\r/* a /* b */\rDELETE FROM T WHERE N = 2", 113, "1,2,3"},
             {d1 + "\rINSERT INTO T (N) VALUES (4, 5)" + d3, -1, "1,2,3"},
             {d1 + "\rSELECT N FROM NoExisteTabla" + d3, 208, "2,3"},
             {d1 + "\rSELECT N + 'x' FROM T" + d3, -1, "2,3"},
             {"CREATE TABLE U (N INT)\rINSERT INTO U (N) SELECT N FROM T\r" + d1 + "\rDROP TABLE U", 0,
              "2,3"}}) {
        std::optional<std::string> primera;
        const auto lee = [&](const std::string& camino, const std::function<void()>& corre) {
            const long numero = NumeroDeError(corre);
            const std::string donde = camino + ": " + caso.texto.toStdString();
            if (caso.numero == -1 || (PruebasEnServidorTsql() && caso.numero != 113))
                EXPECT_EQ(numero != 0, caso.numero != 0) << donde;
            else
                EXPECT_EQ(numero, caso.numero) << donde;
            const std::string filas = Filas();
            if (camino == "GActualizarDatoScript")
                EXPECT_EQ(filas, caso.numero ? "1,2,3" : caso.tabla) << donde;
            else if (!PruebasEnServidorTsql() || caso.numero == 102 || caso.numero == 113)
                EXPECT_EQ(filas, caso.tabla) << donde;
            else
                EXPECT_EQ(filas, primera.value_or(filas)) << donde;
            primera = primera.value_or(filas);
            Repone();
        };
        lee("EjecutaSQL", [&] { AD().EjecutaSQL(caso.texto); });
        lee("ObtieneRecordset", [&] {
            Registros rs;
            AD().ObtieneRecordset(caso.texto, rs);
        });
        lee("GActualizarDatoScript", [&] { CorreTanda(caso.texto); });
    }
    // A line that ends in ON is a whole statement.
    if (!PruebasEnServidorTsql()) {
        AD().EjecutaSQL("PRAGMA defer_foreign_keys = ON\rINSERT INTO T (N) VALUES (4)");
        EXPECT_EQ(Filas(), "1,2,3,4");
    }
}

// A text reads alike on every engine and road, and every result of it is read: a later statement's error
// is the text's (a batch undoes what ran), a statement after a query's rows runs, the rows are the first
// statement's, one after a refused key runs; a comment the server's nesting leaves open is refused before
// anything runs, a "--" comment ends at a lone CR (a batch's line separator), the statement on the next
// line runs, a statement continued there runs as one, and a hint holding a comment inside another gets
// one answer.
TEST_F(TextosComentados, ATextReadsAlikeOnEveryEngineAndRoad) {
    struct Caso {
        QString texto;
        long numero;       // on the embedded database
        int filas;         // of a set read to its end, without error (-1: the roads differ)
        const char* tabla; // after the text, outside a batch
    };
    for (const Caso& caso : std::vector<Caso>{
             {"INSERT INTO T (N) VALUES (5); INSERT INTO T (N) VALUES (5)", 2627, 0, "1,2,3,5"},
             {"DELETE FROM T WHERE N = 1; SELECT N FROM NoExisteTabla", 208, 0, "2,3"},
             {"SELECT N FROM T WHERE N = 3; SELECT N FROM NoExisteTabla", 208, 0, "1,2,3"},
             {"SELECT N FROM T WHERE N > 1; SELECT N FROM T", 0, 2, "1,2,3"},
             {"SELECT N FROM T WHERE N = 2; DELETE FROM T WHERE N = 1", 0, 1, "2,3"},
             {"DELETE FROM T /* /* */ WHERE N = 1 /* */", 113, 0, "1,2,3"},
             {"SELECT 1 /*/*/ ; DELETE FROM T; -- */", 113, 0, "1,2,3"},
             {"SELECT N FROM T WHERE N = 2; -- /*\rDELETE FROM T WHERE N = 1 -- */", 0, -1, "2,3"},
             {"INSERT INTO T (N) VALUES (1); DELETE FROM T WHERE N = 2", 2627, 0, "1,3"},
             {"SELECT 1 -- /*\rDELETE FROM T WHERE N = 1 -- */", 0, -1, "2,3"},
             {"DELETE FROM T WHERE N = 2 -- a\r/* b */ AND N = 9", 0, 0, "1,2,3"},
             {"SELECT N FROM T with(/* a /* b */ c */nolock)", 102, 0, "1,2,3"}}) {
        // Babelfish gives a missing table a number of its own, and the server reads a comment inside
        // another as one, as the text's own reader does: there every road gives EjecutaSQL's number.
        const bool suyo = PruebasEnServidorTsql() && (caso.numero == 208 || caso.numero == 102);
        std::optional<long> primero;
        const auto lee = [&](const char* camino, bool conjunto, const std::function<void(Registros&)>& abre) {
            Registros rs;
            int filas = -1;
            const long numero = NumeroDeError([&] {
                abre(rs);
                filas = conjunto ? Cuenta(rs) : -1;
                rs.Close();
            });
            const std::string donde = std::string(camino) + ": " + caso.texto.toStdString();
            EXPECT_EQ(numero, suyo ? primero.value_or(numero) : caso.numero) << donde;
            primero = primero.value_or(numero);
            EXPECT_TRUE(caso.numero != 208 || numero != 0) << donde;
            if (caso.numero == 0 && caso.filas >= 0 && filas >= 0) {
                EXPECT_EQ(filas, caso.filas) << donde;
            }
            const bool deshecha = camino == std::string("GActualizarDatoScript") && caso.numero != 0;
            EXPECT_EQ(Filas(), deshecha ? "1,2,3" : caso.tabla) << donde;
            Repone();
        };
        lee("EjecutaSQL", true, [&](Registros& rs) { AD().EjecutaSQL(caso.texto, &rs); });
        lee("ObtieneRecordset", true, [&](Registros& rs) { AD().ObtieneRecordset(caso.texto, rs); });
        lee("IF EXISTS", true,
            [&](Registros& rs) { AD().ObtieneRecordset("IF EXISTS(SELECT N FROM T) " + caso.texto, rs); });
        // A look-up that finds its row and closes the set before the text's end.
        lee("ObtieneValorTabla", false, [&](Registros&) {
            AD().ObtieneValorTabla("T", "3", "N", "N", 2, "N > 0); " + caso.texto + " --");
        });
        lee("GActualizarDatoScript", false, [&](Registros&) { CorreTanda(caso.texto); });
    }
}
