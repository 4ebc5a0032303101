// The data-access object on real SQLite files: connection, batches and their error list,
// transactions, record sets, look-ups, literals and the central error handler.

#include "AccesoDatos.h"
#include "AccesoDatosInterno.h"
#include "Ayudas.h"
#include "BaseEmbebida.h"
#include "Comun.h"
#include "Moneda.h"
#include "Regional.h"

#include <QDateTime>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QTemporaryDir>
#include <csignal>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
// Under AddressSanitizer the heap belongs to the sanitizer's allocator, so the live bytes are read
// from its own counter rather than from glibc.
extern "C" size_t __sanitizer_get_current_allocated_bytes();
// Bytes currently allocated by the process; only the difference between two readings is used,
// never the absolute value.
static size_t MemoriaEnUso() {
    return __sanitizer_get_current_allocated_bytes();
}
#else
#include <malloc.h>
// Bytes glibc counts in allocated chunks; like the sanitizer variant, it is read before and during
// a scan and only compared.
static size_t MemoriaEnUso() {
    return mallinfo2().uordblks;
}
#endif

namespace {

// Schema of every test file: CAB headers, DET lines whose Id must name a CAB row (deleted with it)
// and whose Cantidad may not be negative, CONF with one seeded row so its count starts at 1, and
// ERR with an autoincrement key. The tests show the TEXTO collation comparing case-blind and
// ignoring trailing blanks ('o''brien' finds 'O''Brien   ', 'nueva' finds 'NUEVA').
const QString kEsquema = QStringLiteral(
    "CREATE TABLE CAB (Id INTEGER NOT NULL PRIMARY KEY, Nombre VARCHAR(50) COLLATE TEXTO, Alta DATETIME);\n"
    "CREATE TABLE DET (Linea INTEGER PRIMARY KEY, Id INTEGER NOT NULL REFERENCES CAB (Id) ON DELETE "
    "CASCADE,\n"
    "  Articulo VARCHAR(25) COLLATE TEXTO, Cantidad REAL CHECK (Cantidad >= 0), Unidad VARCHAR(4) COLLATE "
    "TEXTO);\n"
    "CREATE TABLE CONF (Grupo TEXT COLLATE TEXTO, Clave VARCHAR(100) COLLATE TEXTO NOT NULL PRIMARY KEY,\n"
    "  Valor TEXT COLLATE TEXTO, Politica INTEGER DEFAULT 0, Aux TEXT COLLATE TEXTO DEFAULT '');\n"
    "CREATE TABLE ERR (Id INTEGER PRIMARY KEY AUTOINCREMENT, Proceso TEXT, Fecha TEXT, Error INTEGER,\n"
    "  Descripcion TEXT, SQL TEXT);\n"
    "INSERT INTO CONF (Grupo, Clave, Valor) VALUES ('DATOS', 'anchos', '10|20');\n");

// Each test gets its own temporary directory holding prueba.db built from kEsquema and the
// connection `ad` already open on it; the scripted-answer base records every dialog the code under
// test raises.
class AccesoDatosTest : public ConGuion {
protected:
    // The base's SetUp runs first so its script is ready before anything can ask; an ASSERT
    // failing here ends the test before the connection is made.
    void SetUp() override {
        ConGuion::SetUp();
        ASSERT_TRUE(dir.isValid());
        // Kept so Conecta can open further connections to the same file; a test that builds
        // another file reassigns it before calling Conecta.
        ruta = dir.filePath(QStringLiteral("prueba.db"));
        BaseEmbebida::Crea(ruta, {kEsquema});
        Conecta(ad);
    }
    // Opens `a` on the file at `ruta` through the SQLite layer; other tests show the server name
    // is matched without regard to case.
    void Conecta(AccesoDatos& a) {
        a.AsignaServidor(QStringLiteral("SQLite"));
        a.AsignaBaseDatos(ruta);
        a.Conecta();
    }
    // The native numbers of the connection's error list.
    std::vector<long> Numeros() { return NumerosDeError(ad); }
    // First column of the first row of `sql`, run on `otro` when given, else on `ad`; a query that
    // returns no row gives a null QVariant, not an error.
    QVariant Valor(const QString& sql, AccesoDatos* otro = nullptr) {
        Registros rs;
        (otro ? *otro : ad).ObtieneRecordset(sql, rs);
        return rs.Eof() ? QVariant() : rs.Fields(0);
    }
    // The nesting level of the emulated transactions on `ad`, as the tests below read it after
    // each BEGIN, COMMIT and ROLLBACK.
    qint32 Trancount() { return Valor(QStringLiteral("SELECT @@TRANCOUNT")).toInt(); }

    // Declared before `ad`, so members are destroyed in reverse order: the connection goes first
    // and the directory, with its files, is removed after it.
    QTemporaryDir dir;
    QString ruta;
    AccesoDatos ad;
};

// ---------------------------------------------------------------------------------------
// Connection

TEST_F(AccesoDatosTest, AMissingDatabaseFileIsReportedAndNeverCreated) {
    // A connection of its own, so the fixture's `ad` stays connected and untouched.
    AccesoDatos otro;
    otro.AsignaServidor(QStringLiteral("sqlite"));
    // A path in the test directory that nothing creates.
    const QString falta = dir.filePath(QStringLiteral("no-existe.db"));
    otro.AsignaBaseDatos(falta);
    try {
        // Must raise; reaching the next line means a connection was made to a file that does not
        // exist.
        otro.Conecta();
        FAIL() << "connected to a missing file";
    } catch (const ErrorSistema& e) {
        // The raised error carries the number 4060 and a description that names the missing file,
        // so the user can see which path failed.
        EXPECT_EQ(e.Numero(), 4060);
        EXPECT_TRUE(e.Descripcion().contains(QStringLiteral("no-existe.db")))
            << e.Descripcion().toStdString();
    }
    EXPECT_FALSE(otro.EstaConectado());
    // The connection's error list holds exactly that one error, with the same native number as the
    // raised one.
    ASSERT_EQ(otro.LeeConexion().Errors().Count(), 1);
    EXPECT_EQ(otro.LeeConexion().Errors().Item(0).NativeError, 4060);
    // SQLite's open creates a missing file by default; the layer must not leave one behind.
    EXPECT_FALSE(QFile::exists(falta));
    // After a failed Conecta the object refuses statements instead of running them on no database.
    EXPECT_THROW(otro.EjecutaSQL(QStringLiteral("SELECT 1")), ErrorSistema);
}

TEST_F(AccesoDatosTest, AFileThatIsNotADatabaseIsReportedAndLeftAsItWas) {
    // A text file of 51 bytes repeated 40 times (2040 bytes) with a .db name, so only its content
    // marks it as not a database.
    const QString falso = dir.filePath(QStringLiteral("texto.db"));
    QFile f(falso);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray("esto no es una base de datos, solo texto de prueba ").repeated(40));
    f.close();
    AccesoDatos otro;
    otro.AsignaServidor(QStringLiteral("SQLITE"));
    otro.AsignaBaseDatos(falso);
    // Opening must fail with the usual ErrorSistema and one entry in the error list, not crash or
    // hand back an unusable connection.
    EXPECT_THROW(otro.Conecta(), ErrorSistema);
    EXPECT_FALSE(otro.EstaConectado());
    EXPECT_EQ(otro.LeeConexion().Errors().Count(), 1);
    // The file's first bytes are still the text: opening wrote no header, journal or log into it.
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().startsWith("esto no es una base de datos"));
}

TEST_F(AccesoDatosTest, ARelativeDatabaseNameIsTakenBesideTheConnectionData) {
    // The statistics database is made as a file in the same directory as prueba.db, holding one
    // empty table.
    BaseEmbebida::Crea(
        dir.filePath(QStringLiteral("CV_ESTADISTICAS.db")),
        {QStringLiteral("CREATE TABLE TA_CONFIGURACION (Clave TEXT PRIMARY KEY, Valor TEXT);")});
    AccesoDatos estadisticas;
    // The new connection copies the connection data and server of `ad`, then names its database
    // with no folder and no extension.
    estadisticas.AsignaDatoConexion(ad.LeeDatoConexion());
    estadisticas.AsignaServidor(ad.LeeServidor());
    estadisticas.AsignaBaseDatos(QStringLiteral("CV_ESTADISTICAS"));
    // A new empty file would lack TA_CONFIGURACION, so the count of 0 below proves the prepared
    // file was the one opened.
    estadisticas.Conecta(false, 3, QString(), true, false);
    ASSERT_TRUE(estadisticas.EstaConectado());
    EXPECT_TRUE(estadisticas.LeeCadenaConexion().endsWith(QStringLiteral("CV_ESTADISTICAS.db")));
    EXPECT_EQ(Valor(QStringLiteral("SELECT count(*) FROM TA_CONFIGURACION"), &estadisticas).toInt(), 0);
    EXPECT_EQ(estadisticas.TextoProveedor(), QStringLiteral("SQLite"));
}

// An open record set (State 1) is tied to its connection: closing the connection must close the
// set as well.
TEST_F(AccesoDatosTest, ClosingTheConnectionClosesItsRecordSets) {
    Registros rs;
    ad.ObtieneRecordset(QStringLiteral("SELECT * FROM CONF"), rs);
    ASSERT_EQ(rs.State(), 1);
    ad.LeeConexion().Close();
    EXPECT_FALSE(ad.EstaConectado());
    // Reading a field of the set closed that way raises 3704; running a statement on the closed
    // connection raises 3709.
    EXPECT_EQ(rs.State(), 0);
    try {
        rs.Fields(QStringLiteral("Valor"));
        FAIL();
    } catch (const ErrorSistema& e) {
        EXPECT_EQ(e.Numero(), 3704);
    }
    try {
        ad.EjecutaSQL(QStringLiteral("DELETE FROM CONF"));
        FAIL();
    } catch (const ErrorSistema& e) {
        EXPECT_EQ(e.Numero(), 3709);
    }
}

// ---------------------------------------------------------------------------------------
// Batches and the error list

TEST_F(AccesoDatosTest, ADuplicateKeyBatchListsEveryErrorRunsTheRestAndRollsBack) {
    // Batch of statements split at line breaks, the blank ones skipped. Traced: PRIMERO is stored,
    // REPETIDO repeats key 1 (2627 then 3621), the DET row for CAB 99 has no header (547, 3621),
    // the negative quantity fails the check (547, 3621), and BUENO is stored.
    const QString tanda =
        QStringLiteral("BEGIN TRANSACTION \r\r\r\n\r"
                       "INSERT INTO CAB (Id, Nombre) VALUES (1,'PRIMERO')\r"
                       "INSERT INTO CAB (Id, Nombre) VALUES (1,'REPETIDO')\r"
                       "INSERT INTO DET (Id, Articulo, Cantidad) VALUES (99,'SIN CABECERA',1)\r"
                       "INSERT INTO DET (Id, Articulo, Cantidad) VALUES (1,'NEGATIVO',-1)\r"
                       "INSERT INTO DET (Id, Articulo, Cantidad) VALUES (1,'BUENO',2)\r");
    try {
        ad.EjecutaSQL(tanda);
        FAIL() << "the batch did not fail";
    } catch (const ErrorSistema& e) {
        // The raised error is the first of the list, while every refused statement still adds its
        // pair of entries.
        EXPECT_EQ(e.Numero(), 2627);
    }
    // Six entries, one pair per refused statement, in the order the statements ran.
    EXPECT_EQ(Numeros(), (std::vector<long>{2627, 3621, 547, 3621, 547, 3621}));
    // 3621 is the "statement has been terminated" entry that follows each refused statement.
    EXPECT_EQ(ad.LeeConexion().Errors().Item(1).Description,
              QStringLiteral("The statement has been terminated."));
    EXPECT_TRUE(ad.LeeConexion().Errors().Item(0).Description.contains(QStringLiteral("UNIQUE")));
    // The statements after the refused ones ran, inside the still open transaction.
    EXPECT_EQ(Trancount(), 1);
    // Only BUENO reached DET: the two refused DET rows are missing and the batch kept going past
    // them.
    EXPECT_EQ(Valor(QStringLiteral("SELECT count(*) FROM DET")).toInt(), 1);
    EXPECT_EQ(Valor(QStringLiteral("SELECT Nombre FROM CAB WHERE Id = 1")).toString(),
              QStringLiteral("PRIMERO"));
    // The next call starts a new list; the caller's rollback undoes the whole batch.
    ad.EjecutaSQL(QStringLiteral("ROLLBACK TRANSACTION"));
    // The error list belongs to the last call only; a statement that succeeds leaves it empty.
    EXPECT_EQ(ad.LeeConexion().Errors().Count(), 0);
    EXPECT_EQ(Trancount(), 0);
    // Rolling back removed both PRIMERO and BUENO, rows written before and after the refusals
    // alike.
    EXPECT_EQ(Valor(QStringLiteral("SELECT count(*) FROM CAB")).toInt(), 0);
    EXPECT_EQ(Valor(QStringLiteral("SELECT count(*) FROM DET")).toInt(), 0);
}

TEST_F(AccesoDatosTest, ABatchReturnsTheRecordsAffectedAndKeepsLineBreaksInsideLiterals) {
    // Three statements split at "\r\n" and "\n"; the "\r" inside 'dos\rlineas' is part of the
    // literal and splits nothing. The count returned is 1 + 1 + 2 (the UPDATE touches both rows) =
    // 4.
    const qint32 n = ad.EjecutaSQL(QStringLiteral("INSERT INTO CAB (Id, Nombre) VALUES (1,'uno')\r\n"
                                                  "INSERT INTO CAB (Id, Nombre) VALUES (2,'dos\rlineas')\n"
                                                  "UPDATE CAB SET Alta = '05/03/24 10:15' WHERE Id <= 2"));
    EXPECT_EQ(n, 4);
    EXPECT_EQ(Valor(QStringLiteral("SELECT Nombre FROM CAB WHERE Id = 2")).toString(),
              QStringLiteral("dos\rlineas"));
    // The date text '05/03/24 10:15' was stored day first as 2024-03-05 10:15:00.
    EXPECT_EQ(Valor(QStringLiteral("SELECT count(*) FROM CAB WHERE Alta = '2024-03-05 10:15:00'")).toInt(),
              2);
}

// A statement the layer cannot run always raises; it never hands back an empty set that a caller
// could take for "no rows".
TEST_F(AccesoDatosTest, MalformedStatementsAndMissingTablesAreErrorsNeverEmptyResults) {
    Registros rs;
    try {
        ad.ObtieneRecordset(QStringLiteral("SELEC * FRO CONF"), rs);
        FAIL();
    } catch (const ErrorSistema& e) {
        // A misspelled statement raises 102 with a description, and the set passed in stays
        // closed.
        EXPECT_EQ(e.Numero(), 102);
        EXPECT_FALSE(e.Descripcion().isEmpty());
    }
    EXPECT_EQ(Numeros(), (std::vector<long>{102, 3621}));
    EXPECT_EQ(rs.State(), 0);
    try {
        // The locking hint is accepted; what fails is the missing table, 208, whose name appears
        // in the description.
        ad.ObtieneRecordset(QStringLiteral("SELECT * FROM NO_EXISTE with(nolock)"), rs);
        FAIL();
    } catch (const ErrorSistema& e) {
        EXPECT_EQ(e.Numero(), 208);
        EXPECT_TRUE(e.Descripcion().contains(QStringLiteral("NO_EXISTE")));
    }
    EXPECT_EQ(Numeros(), (std::vector<long>{208, 3621}));
    EXPECT_THROW(ad.EjecutaSQL(QStringLiteral("UPDATE CONF SET NoHay = 1")), ErrorSistema);
    // An unknown column in an UPDATE raises 207, again followed by 3621.
    EXPECT_EQ(Numeros(), (std::vector<long>{207, 3621}));
    // The look-up raises on a missing table instead of returning the empty text it gives for a
    // missing row.
    EXPECT_THROW(ad.ObtieneValorTabla(QStringLiteral("NO_EXISTE"), QStringLiteral("x"), QStringLiteral("a"),
                                      QStringLiteral("b")),
                 ErrorSistema);
}

TEST_F(AccesoDatosTest, ALockedDatabaseFailsAfterTheCommandTimeOut) {
    // A second connection opens a transaction and writes a row, then keeps the transaction open,
    // holding the file's write lock.
    AccesoDatos otro;
    Conecta(otro);
    otro.EjecutaSQL(QStringLiteral("BEGIN TRANSACTION\rINSERT INTO CAB (Id) VALUES (7)"));
    // `ad` waits at most 1 for the lock before giving up.
    ad.LeeConexion().setCommandTimeout(1);
    try {
        ad.EjecutaSQL(QStringLiteral("INSERT INTO CAB (Id) VALUES (8)"));
        FAIL();
    } catch (const ErrorSistema& e) {
        // The blocked insert gives up with 1222 once the time runs out, rather than waiting
        // forever.
        EXPECT_EQ(e.Numero(), 1222);
    }
    EXPECT_EQ(Numeros(), (std::vector<long>{1222, 3621}));
    // Once the other connection commits, the same insert succeeds: rows 7 and 8 make 2.
    otro.EjecutaSQL(QStringLiteral("COMMIT TRANSACTION"));
    ad.EjecutaSQL(QStringLiteral("INSERT INTO CAB (Id) VALUES (8)"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT count(*) FROM CAB")).toInt(), 2);
}

// ---------------------------------------------------------------------------------------
// Transactions

TEST_F(AccesoDatosTest, NestedTransactionsCountAndOnlyTheOutermostCommitWrites) {
    // A second connection sees only committed data, so it shows when a COMMIT actually writes.
    AccesoDatos lector;
    Conecta(lector);
    EXPECT_EQ(Trancount(), 0);
    ad.EjecutaSQL(QStringLiteral("BEGIN TRANSACTION"));
    // Lower case and the short form "tran" also open a level: the count goes 0, 1, 2.
    ad.EjecutaSQL(QStringLiteral("begin tran"));
    EXPECT_EQ(Trancount(), 2);
    ad.EjecutaSQL(QStringLiteral("INSERT INTO CAB (Id) VALUES (1)"));
    // An inner COMMIT only lowers the count to 1; the reader still sees no row.
    ad.EjecutaSQL(QStringLiteral("COMMIT TRANSACTION"));
    EXPECT_EQ(Trancount(), 1);
    EXPECT_EQ(Valor(QStringLiteral("SELECT count(*) FROM CAB"), &lector).toInt(), 0);
    // The outermost COMMIT brings the count to 0 and writes the row, which the reader now sees.
    ad.EjecutaSQL(QStringLiteral("COMMIT"));
    EXPECT_EQ(Trancount(), 0);
    EXPECT_EQ(Valor(QStringLiteral("SELECT count(*) FROM CAB"), &lector).toInt(), 1);
    // The count also comes back through EjecutaSQL's record set.
    ad.EjecutaSQL(QStringLiteral("BEGIN TRANSACTION\rBEGIN TRANSACTION\rBEGIN TRANSACTION"));
    Registros rs;
    ad.EjecutaSQL(QStringLiteral("SELECT @@TRANCOUNT"), &rs);
    ASSERT_EQ(rs.State(), 1);
    EXPECT_EQ(rs.Fields(0).toInt(), 3);
}

TEST_F(AccesoDatosTest, RollbackUndoesEveryLevelAndUnmatchedEndsAreErrors) {
    // Two levels opened, one row written at each.
    ad.EjecutaSQL(QStringLiteral("BEGIN TRANSACTION\rINSERT INTO CAB (Id) VALUES (1)\rBEGIN TRANSACTION\r"
                                 "INSERT INTO CAB (Id) VALUES (2)"));
    EXPECT_EQ(Trancount(), 2);
    // A single ROLLBACK takes the count from 2 straight to 0 and undoes both rows, not only the
    // inner one.
    ad.EjecutaSQL(QStringLiteral("ROLLBACK TRANSACTION"));
    EXPECT_EQ(Trancount(), 0);
    EXPECT_EQ(Valor(QStringLiteral("SELECT count(*) FROM CAB")).toInt(), 0);
    // With no transaction open, COMMIT raises 3902 and ROLLBACK raises 3903; neither changes the
    // count.
    try {
        ad.EjecutaSQL(QStringLiteral("COMMIT TRANSACTION"));
        FAIL();
    } catch (const ErrorSistema& e) {
        EXPECT_EQ(e.Numero(), 3902);
    }
    try {
        ad.EjecutaSQL(QStringLiteral("ROLLBACK TRANSACTION"));
        FAIL();
    } catch (const ErrorSistema& e) {
        EXPECT_EQ(e.Numero(), 3903);
    }
    EXPECT_EQ(Trancount(), 0);
}

TEST_F(AccesoDatosTest, ARefusedCommitLeavesTheTransactionOpenForTheRollback) {
    // A key checked at commit time: the database refuses the COMMIT itself.
    ad.EjecutaSQL(
        QStringLiteral("CREATE TABLE HIJO (Id INTEGER PRIMARY KEY, Padre INTEGER REFERENCES CAB (Id) "
                       "DEFERRABLE INITIALLY DEFERRED)"));
    // The foreign key is deferred, so the orphan row (Padre 99, no CAB) is accepted now and
    // checked only at COMMIT.
    ad.EjecutaSQL(QStringLiteral("BEGIN TRANSACTION \r\rINSERT INTO HIJO (Id, Padre) VALUES (1, 99)\r"));
    try {
        ad.EjecutaSQL(QStringLiteral("COMMIT TRANSACTION"));
        FAIL() << "the orphan row was committed";
    } catch (const ErrorSistema& e) {
        // The COMMIT is refused with 547 and 3621, and the transaction stays open at level 1
        // rather than being closed silently.
        EXPECT_EQ(e.Numero(), 547);
    }
    EXPECT_EQ(Numeros(), (std::vector<long>{547, 3621}));
    EXPECT_EQ(Trancount(), 1);
    // The caller's ROLLBACK ends it and removes the orphan row.
    ad.EjecutaSQL(QStringLiteral("ROLLBACK TRANSACTION"));
    EXPECT_EQ(Trancount(), 0);
    EXPECT_EQ(Valor(QStringLiteral("SELECT count(*) FROM HIJO")).toInt(), 0);
}

TEST_F(AccesoDatosTest, AFailureThatEndsTheTransactionEndsTheBatch) {
    // A trigger that rolls the whole transaction back: nothing after it may run outside it.
    ad.EjecutaSQL(QStringLiteral("CREATE TRIGGER NO_13 BEFORE INSERT ON CAB WHEN NEW.Id = 13 "
                                 "BEGIN SELECT RAISE(ROLLBACK, 'el 13 no'); END"));
    // Row 1 goes in, row 13 makes the trigger roll the whole transaction back, and row 2 must not
    // run: it would be written outside any transaction.
    EXPECT_THROW(
        ad.EjecutaSQL(QStringLiteral("BEGIN TRANSACTION\rINSERT INTO CAB (Id) VALUES (1)\r"
                                     "INSERT INTO CAB (Id) VALUES (13)\rINSERT INTO CAB (Id) VALUES (2)")),
        ErrorSistema);
    // Count 0 and no rows: row 1 was undone and row 2 never ran.
    EXPECT_EQ(Trancount(), 0);
    EXPECT_EQ(Valor(QStringLiteral("SELECT count(*) FROM CAB")).toInt(), 0);
}

// As on the server: going back to a savepoint undoes what followed it (the latest of its name)
// and keeps the transaction; later savepoints go with it, and so do all when the database ends
// the transaction. Outside one there is none to save, and the rest of the batch does not run.
TEST_F(AccesoDatosTest, ASavepointUndoesWhatFollowedItAndKeepsTheTransaction) {
    // NumeroDeError runs the statement and gives the number of the error it raised, 0 when none
    // was raised.
    const auto numero = [&](const QString& sql) { return NumeroDeError([&] { ad.EjecutaSQL(sql); }); };
    const auto cuenta = [&] { return Valor(QStringLiteral("SELECT count(*) FROM CAB")).toInt(); };
    ad.EjecutaSQL(QStringLiteral("BEGIN TRANSACTION"));
    // Three savepoints all named fila, each taken before its row; the latest one precedes row 3.
    for (int i = 1; i <= 3; ++i)
        ad.EjecutaSQL(QStringLiteral("SAVE TRANSACTION fila\rINSERT INTO CAB (Id) VALUES (%1)").arg(i));
    // A repeated key is refused but leaves the transaction open at level 1.
    EXPECT_EQ(numero(QStringLiteral("INSERT INTO CAB (Id) VALUES (3)")), 2627);
    // Savepoint otro, row 4, then back to the latest fila: rows 3 and 4 are undone and otro, taken
    // after that fila, goes with them.
    ad.EjecutaSQL(
        QStringLiteral("SAVE TRAN [otro]\rINSERT INTO CAB (Id) VALUES (4)\rROLLBACK TRANSACTION fila"));
    EXPECT_EQ(Trancount(), 1);
    // Rows 1 and 2 remain, still inside the transaction.
    EXPECT_EQ(cuenta(), 2);
    // otro no longer exists, so going back to it raises 6401.
    EXPECT_EQ(numero(QStringLiteral("ROLLBACK TRAN otro")), 6401);
    ad.EjecutaSQL(QStringLiteral("COMMIT TRANSACTION"));
    // Outside a transaction SAVE raises 628, and the insert of row 8 after it does not run.
    EXPECT_EQ(numero(QStringLiteral("SAVE TRANSACTION fila\rINSERT INTO CAB (Id) VALUES (8)")), 628);
    EXPECT_EQ(numero(QStringLiteral("ROLLBACK TRANSACTION fila")), 3903);
    EXPECT_EQ(cuenta(), 2);
    ad.EjecutaSQL(QStringLiteral("CREATE TRIGGER NO_13 BEFORE INSERT ON CAB WHEN NEW.Id = 13 "
                                 "BEGIN SELECT RAISE(ROLLBACK, 'el 13 no'); END"));
    // Inside a new transaction the trigger ends it; the error number only has to be non-zero here.
    EXPECT_NE(
        numero(QStringLiteral("BEGIN TRANSACTION\rSAVE TRANSACTION fila\rINSERT INTO CAB (Id) VALUES (13)")),
        0);
    // The savepoints went with the ended transaction, so a new one finds no fila: 6401.
    EXPECT_EQ(numero(QStringLiteral("BEGIN TRANSACTION\rROLLBACK TRANSACTION fila")), 6401);
}

// The transaction statements read as the server reads them: comments and delimited names change
// nothing, a name is matched with its case and refused past 32 characters, the transaction's own
// name undoes it whole, and a text that cannot be read as one transaction statement is refused
// with nothing after it run.
TEST_F(AccesoDatosTest, TransactionStatementsReadAsTheServerReadsThem) {
    const auto numero = [&](const QString& sql) { return NumeroDeError([&] { ad.EjecutaSQL(sql); }); };
    const auto cuenta = [&] { return Valor(QStringLiteral("SELECT count(*) FROM CAB")).toInt(); };
    const QString largo(33, u'n');
    // Comments before and after a transaction statement change nothing: level 1, rows 1 and 2,
    // fila saved between them.
    ad.EjecutaSQL(QStringLiteral("/* abre */ BEGIN TRANSACTION -- y sigue\rINSERT INTO CAB (Id) VALUES (1)\r"
                                 "SAVE TRANSACTION fila -- la fila\rINSERT INTO CAB (Id) VALUES (2)"));
    // A nested block comment and the bracketed name [fila] still reach the savepoint: row 2 is
    // undone and the transaction stays at level 1.
    ad.EjecutaSQL(QStringLiteral("/* vuelve /* anidado */ */ ROLLBACK TRANSACTION [fila] -- a la fila"));
    EXPECT_EQ(Trancount(), 1);
    EXPECT_EQ(cuenta(), 1);
    // Names keep their case: FILA is not fila, so 6401.
    EXPECT_EQ(numero(QStringLiteral("ROLLBACK TRANSACTION FILA")), 6401);
    // An extra word after the name makes the statement unreadable, 102, and the insert after it
    // does not run.
    EXPECT_EQ(numero(QStringLiteral("ROLLBACK TRANSACTION fila x\rINSERT INTO CAB (Id) VALUES (3)")), 102);
    // BEGIN TRAN followed by another statement on the same line is refused with 102 instead of
    // being split.
    EXPECT_EQ(numero(QStringLiteral("BEGIN TRAN INSERT INTO CAB (Id) VALUES (3)")), 102);
    // A refused savepoint is none to go back to: the name reaches the one before.
    ad.EjecutaSQL(QStringLiteral("INSERT INTO CAB (Id) VALUES (4)"));
    // A refused SAVE (a second word gives 102, a 33-character name gives 103) creates no
    // savepoint, and the insert after it is skipped; only rows 1 and 4 remain.
    EXPECT_EQ(numero(QStringLiteral("SAVE TRANSACTION fila y\rINSERT INTO CAB (Id) VALUES (5)")), 102);
    EXPECT_EQ(numero("SAVE TRANSACTION " + largo + "\rINSERT INTO CAB (Id) VALUES (6)"), 103);
    EXPECT_EQ(numero("ROLLBACK TRANSACTION " + largo), 103);
    EXPECT_EQ(cuenta(), 2);
    // 32 characters is accepted; fila still means the savepoint before row 2, so rolling back to
    // it also undoes row 4, leaving only row 1.
    ad.EjecutaSQL(QStringLiteral("SAVE TRAN ") + QString(32, u'n') + QStringLiteral("\rROLLBACK TRAN fila"));
    EXPECT_EQ(Trancount(), 1);
    EXPECT_EQ(cuenta(), 1);
    // COMMIT WORK ends the transaction and writes row 1.
    ad.EjecutaSQL(QStringLiteral("COMMIT WORK"));
    EXPECT_EQ(Trancount(), 0);

    // Only the outermost BEGIN names the transaction, and only its name with its case.
    ad.EjecutaSQL(QStringLiteral("BEGIN TRAN Alta WITH MARK 'alta'\rINSERT INTO CAB (Id) VALUES (7)\r"
                                 "BEGIN TRAN Otra\rINSERT INTO CAB (Id) VALUES (8)"));
    // Neither the inner name nor the outer name in another case is known: each raises 6401 and the
    // count stays 2.
    EXPECT_EQ(numero(QStringLiteral("ROLLBACK TRAN Otra")), 6401);
    EXPECT_EQ(numero(QStringLiteral("ROLLBACK TRAN alta")), 6401);
    EXPECT_EQ(Trancount(), 2);
    // The transaction's own name undoes both levels: count 0, rows 7 and 8 gone, row 1 left.
    ad.EjecutaSQL(QStringLiteral("ROLLBACK TRAN Alta"));
    EXPECT_EQ(Trancount(), 0);
    EXPECT_EQ(cuenta(), 1);
    EXPECT_EQ(numero(QStringLiteral("ROLLBACK WORK")), 3903);
}

// SQLite's own transaction statements, which the server reads as none (or as a second statement
// on the line, or inside a comment), are refused: none ends or opens a transaction behind the
// emulated one, and nothing of a text that holds one runs; a text the server reads as one comment
// runs nothing.
TEST_F(AccesoDatosTest, SqlitesOwnTransactionStatementsNeverRunBehindTheEmulatedOnes) {
    // An open emulated transaction holding row 1, which every refused text below must leave at
    // level 1.
    ad.EjecutaSQL(QStringLiteral("BEGIN TRANSACTION\rINSERT INTO CAB (Id) VALUES (1)"));
    // Each text either is a SQLite transaction statement or hides a COMMIT that the server would
    // not read as a statement; each must raise 102. The last is a single comment as the server
    // nests it, so it runs nothing and raises nothing.
    for (const auto& [texto, numero] :
         std::initializer_list<std::pair<const char*, long>>{{"END", 102},
                                                             {"END TRANSACTION", 102},
                                                             {"BEGIN", 102},
                                                             {"BEGIN IMMEDIATE", 102},
                                                             {"SAVEPOINT x", 102},
                                                             {"RELEASE x", 102},
                                                             {"ROLLBACK TO x", 102},
                                                             {"SELECT 1; COMMIT", 102},
                                                             {"INSERT INTO CAB (Id) VALUES (2); COMMIT", 102},
                                                             {"/* /* */ COMMIT; --*/ SELECT 1", 102},
                                                             {"/* /* */ ROLLBACK --*/", 0}}) {
        const QString sql = QLatin1StringView(texto);
        EXPECT_EQ(NumeroDeError([&] { ad.EjecutaSQL(sql); }), numero) << texto;
        EXPECT_EQ(Trancount(), 1) << texto;
    }
    // Only row 1: the INSERT sharing its text with a COMMIT did not run.
    EXPECT_EQ(Valor(QStringLiteral("SELECT count(*) FROM CAB")).toInt(), 1);
    ad.EjecutaSQL(QStringLiteral("ROLLBACK TRANSACTION"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT count(*) FROM CAB")).toInt(), 0);
}

// Block comments nest, as the server reads them: a batch's line break inside one separates
// nothing. A text whose comments SQLite would read otherwise (a "/*" inside a comment, which
// SQLite ends at the first "*/"; one never closed, which the server refuses) is refused before any
// statement of its batch runs, inside a transaction or not; a comment that both read alike changes
// nothing.
TEST_F(AccesoDatosTest, ATextWhoseCommentsSqliteWouldReadOtherwiseIsRefusedBeforeAnythingRuns) {
    // Rows 1 and 2 with null names, listed by `filas` as "1,2".
    ad.EjecutaSQL(QStringLiteral("INSERT INTO CAB (Id) VALUES (1)\rINSERT INTO CAB (Id) VALUES (2)"));
    // The rows as "Id+Nombre" joined by commas in Id order; any deletion, insertion or change
    // shows in the string.
    const auto filas = [&] {
        return Valor(QStringLiteral("SELECT group_concat(Id || Nombre) FROM (SELECT Id, IFNULL(Nombre, '') "
                                    "AS Nombre FROM CAB ORDER BY Id)"))
            .toString();
    };
    // Each text is tried once outside a transaction and once inside one, which must stay open at
    // level 1 after every refusal.
    for (const bool enTransaccion : {false, true}) {
        if (enTransaccion)
            ad.EjecutaSQL(QStringLiteral("BEGIN TRANSACTION"));
        // Unclosed nested comments are refused with 113, comments the server ends elsewhere than
        // SQLite with 102; in the fourth and fifth texts the INSERT before the bad statement does
        // not run either. The last text is all comment when nested, including its line break, so
        // nothing is deleted.
        for (const auto& [texto, numero] : std::initializer_list<std::pair<const char*, long>>{
                 {"SELECT 1 /* /* */ ; DELETE FROM CAB; /* */", 113},
                 {"UPDATE CAB SET Id = Id /* /* */ + 100 /* */", 113},
                 {"DELETE FROM CAB /* /* */ WHERE Id = 1 -- */", 102},
                 {"INSERT INTO CAB (Id) VALUES (3)\rDELETE FROM CAB /* /* */ WHERE Id = 1 -- */", 102},
                 {"INSERT INTO CAB (Id) VALUES (3)\rDELETE FROM CAB /* WHERE Id = 1", 113},
                 {"/* a /* b */\rDELETE FROM CAB -- */", 0}}) {
            const QString sql = QLatin1StringView(texto);
            EXPECT_EQ(NumeroDeError([&] { ad.EjecutaSQL(sql); }), numero) << texto;
            // Rows still "1,2" after every text: no DELETE, UPDATE or INSERT in them ran.
            EXPECT_EQ(filas(), QStringLiteral("1,2")) << texto;
            EXPECT_EQ(Trancount(), enTransaccion ? 1 : 0) << texto;
        }
        Registros rs;
        EXPECT_EQ(NumeroDeError([&] {
                      // Opening a record set applies the same reading: 102 and nothing returned.
                      ad.ObtieneRecordset(QStringLiteral("SELECT Id FROM CAB /* /* */ WHERE Id = 2 -- */"),
                                          rs);
                  }),
                  102);
        if (enTransaccion)
            ad.EjecutaSQL(QStringLiteral("ROLLBACK TRANSACTION"));
    }
    // Comments that both readers end at the same place are accepted; only row 1 gets the name x.
    ad.EjecutaSQL(QStringLiteral("UPDATE CAB SET Nombre = 'x' /* a */ WHERE Id = 1 -- b /* c"));
    EXPECT_EQ(filas(), QStringLiteral("1x,2"));
}

// A savepoint saved again over its own name replaces it in SQLite too: a savepoint per row
// keeps SQLite's stack at one, however many rows.
TEST_F(AccesoDatosTest, ASavepointSavedAgainOverItsNameKeepsOneInSqlite) {
    // Three SAVEs over the name fila inside one transaction.
    ad.EjecutaSQL(QStringLiteral("BEGIN TRANSACTION"));
    for (int i = 1; i <= 3; ++i)
        ad.EjecutaSQL(QStringLiteral("SAVE TRANSACTION fila\rINSERT INTO CAB (Id) VALUES (%1)").arg(i));
    // The single underlying SQLite connection behind `ad`, reached below the layer.
    const std::vector<sqlite3*> conexiones = ConexionesSqliteDeLaCapa();
    ASSERT_EQ(conexiones.size(), 1u);
    sqlite3* db = conexiones.front();
    // Counted underneath the layer, which lets no savepoint statement of others through.
    sqlite3_set_authorizer(db, nullptr, nullptr);
    int enSqlite = 0;
    // Each successful RELEASE removes one savepoint named fila; counting them until one fails
    // gives how many SQLite holds: exactly 1, not 3.
    while (sqlite3_exec(db, "RELEASE SAVEPOINT \"fila\"", nullptr, nullptr, nullptr) == SQLITE_OK)
        ++enSqlite;
    EXPECT_EQ(enSqlite, 1);
    ad.EjecutaSQL(QStringLiteral("ROLLBACK TRANSACTION"));
}

TEST_F(AccesoDatosTest, AKilledSaveLeavesTheDatabaseAsItWas) {
    // The committed row ANTES is what must survive; `ad` is closed so the child does not inherit
    // an open SQLite connection across fork.
    ad.EjecutaSQL(QStringLiteral("INSERT INTO CAB (Id, Nombre) VALUES (1,'ANTES')"));
    ad.LeeConexion().Close();
    // The child opens its own connection, deletes every row and inserts 500 more inside a
    // transaction it never commits, then is killed so no destructor or rollback runs.
    const pid_t hijo = fork();
    ASSERT_GE(hijo, 0);
    if (hijo == 0) {
        AccesoDatos a;
        a.AsignaServidor(QStringLiteral("sqlite"));
        a.AsignaBaseDatos(ruta);
        a.Conecta();
        QString tanda = QStringLiteral("BEGIN TRANSACTION \r\rDELETE FROM CAB\r");
        for (int i = 0; i < 500; ++i)
            tanda += QStringLiteral("INSERT INTO CAB (Id, Nombre) VALUES (%1,'DURANTE')\r").arg(i + 10);
        a.EjecutaSQL(tanda);
        raise(SIGKILL);
        // Only reached if raise does not end the process; the child never returns into the test
        // runner.
        _exit(0);
    }
    int estado = 0;
    ASSERT_EQ(waitpid(hijo, &estado, 0), hijo);
    // The child must have died by the signal, not exited, so the transaction was cut off mid-way.
    ASSERT_TRUE(WIFSIGNALED(estado));
    Conecta(ad);
    // Reopened, the file passes SQLite's integrity check and holds only ANTES: none of the
    // uncommitted work reached it.
    EXPECT_EQ(Valor(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT count(*) FROM CAB")).toInt(), 1);
    EXPECT_EQ(Valor(QStringLiteral("SELECT Nombre FROM CAB")).toString(), QStringLiteral("ANTES"));
}

TEST_F(AccesoDatosTest, IfExistsRunsTheStatementOnlyWhenTheConditionHolds) {
    // The first run inserts NUEVA; the second finds it and inserts nothing.
    const QString sql = QStringLiteral("IF NOT EXISTS (SELECT * FROM CONF WHERE Clave = 'NUEVA') "
                                       "INSERT INTO CONF (Clave, Valor) VALUES ('NUEVA', 'x')");
    ad.EjecutaSQL(sql);
    ad.EjecutaSQL(sql);
    // Searching for 'nueva' counts NUEVA, so exactly one row proves the second run skipped the
    // insert.
    EXPECT_EQ(Valor(QStringLiteral("SELECT count(*) FROM CONF WHERE Clave = 'nueva'")).toInt(), 1);
}

// A check inside a batch: with its locking hints (the server's) and RAISERROR, it refuses the
// batch in words when its condition holds, and the rest of the batch still runs, as on the server.
TEST_F(AccesoDatosTest, ACheckThatRaisesAnErrorRefusesTheBatchInItsOwnWords) {
    // The check takes the server's locking hints; the doubled %% in RAISERROR's text becomes a
    // single % in the message.
    const QString control =
        QStringLiteral("IF EXISTS(SELECT * FROM CAB WITH (UPDLOCK, HOLDLOCK) WHERE Id = 1) "
                       "RAISERROR('El número 1 ya fue tomado: vuelva a grabar, 100%% seguro.', 16, 1)");
    // No row 1 yet, so the check raises nothing; the batch inserts row 1 and commits, leaving the
    // error list empty.
    ad.EjecutaSQL(QStringLiteral("BEGIN TRANSACTION\r") + control +
                  QStringLiteral("\rINSERT INTO CAB (Id, Nombre) VALUES (1, 'PRIMERO')\rCOMMIT TRANSACTION"));
    EXPECT_EQ(ad.LeeConexion().Errors().Count(), 0);
    try {
        // Row 1 now exists: the check refuses with 50000 and its own words, the DET insert after
        // it still runs, and the transaction stays open.
        ad.EjecutaSQL(QStringLiteral("BEGIN TRANSACTION\r") + control +
                      QStringLiteral("\rINSERT INTO DET (Id, Articulo, Cantidad) VALUES (1, 'TRAS', 1)"));
        FAIL() << "the check did not refuse";
    } catch (const ErrorSistema& e) {
        EXPECT_EQ(e.Numero(), 50000);
        EXPECT_EQ(e.Descripcion(),
                  QStringLiteral("El número 1 ya fue tomado: vuelva a grabar, 100% seguro."));
    }
    // Unlike a refused statement, the raised error is not followed by 3621.
    EXPECT_EQ(Numeros(), (std::vector<long>{50000}));
    EXPECT_EQ(Valor(QStringLiteral("SELECT count(*) FROM DET")).toInt(), 1);
    // The rollback removes the DET row written after the refusal; row 1 of CAB was already
    // committed.
    ad.EjecutaSQL(QStringLiteral("ROLLBACK TRANSACTION"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT count(*) FROM DET")).toInt(), 0);
}

// ---------------------------------------------------------------------------------------
// Record sets

TEST_F(AccesoDatosTest, FieldsByNameIgnoreCaseAndTheLaterOfTwoColumnsWins) {
    // Row 5 with a null name, so IFNULL supplies the text read below.
    ad.EjecutaSQL(QStringLiteral("INSERT INTO CAB (Id, Nombre) VALUES (5, NULL)"));
    Registros rs;
    // Five columns: Id, Nombre, Alta, then NOMBRE and id, which repeat earlier names in another
    // case.
    ad.ObtieneRecordset(QStringLiteral("SELECT *, IFNULL(Nombre, 'SIN NOMBRE') AS NOMBRE, Id AS id FROM CAB"),
                        rs);
    ASSERT_FALSE(rs.Eof());
    EXPECT_EQ(rs.FieldCount(), 5);
    // Looking up "nombre" finds the later column, index 3, which holds 'SIN NOMBRE', not the null
    // in column 1.
    EXPECT_EQ(rs.Fields(QStringLiteral("nombre")).toString(), QStringLiteral("SIN NOMBRE"));
    EXPECT_EQ(rs.IndiceCampo(QStringLiteral("NoMbRe")), 3);
    EXPECT_EQ(rs.IndiceCampo(QStringLiteral("ID")), 4);
    // A null reads as a null value, without an error.
    EXPECT_TRUE(rs.Fields(1).isNull());
    EXPECT_TRUE(rs.Fields(QStringLiteral("Alta")).isNull());
    try {
        // An unknown column raises 3265.
        rs.Fields(QStringLiteral("NoHay"));
        FAIL();
    } catch (const ErrorSistema& e) {
        EXPECT_EQ(e.Numero(), 3265);
    }
    // One row only: after MoveNext the set is at Eof but not Bof, and reading a field there raises
    // 3021.
    rs.MoveNext();
    EXPECT_TRUE(rs.Eof());
    EXPECT_FALSE(rs.Bof());
    try {
        rs.Fields(0);
        FAIL();
    } catch (const ErrorSistema& e) {
        EXPECT_EQ(e.Numero(), 3021);
    }
}

TEST_F(AccesoDatosTest, AnEmptyResultIsBofAndEofAndDatesReadAsDates) {
    Registros rs;
    // A query with no rows is at Bof and Eof at once, with RecordCount 0.
    ad.ObtieneRecordset(QStringLiteral("SELECT * FROM CAB"), rs);
    EXPECT_TRUE(rs.Bof());
    EXPECT_TRUE(rs.Eof());
    EXPECT_EQ(rs.RecordCount(), 0);
    // '05/03/2024 08:07:06' is read day first and comes back as a QDateTime for 5 March 2024.
    ad.EjecutaSQL(QStringLiteral("INSERT INTO CAB (Id, Alta) VALUES (1, '05/03/2024 08:07:06')"));
    ad.ObtieneRecordset(QStringLiteral("SELECT Alta FROM CAB"), rs);
    EXPECT_EQ(rs.Fields(0).toDateTime(), QDateTime(QDate(2024, 3, 5), QTime(8, 7, 6)));
    // A closed or never opened set can be closed again.
    rs.Close();
    // A never opened set and an already closed one can both be closed without an error.
    Registros nunca;
    ad.CierraRecordset(nunca);
    ad.CierraRecordset(rs);
    EXPECT_EQ(rs.State(), 0);
}

TEST_F(AccesoDatosTest, AForwardOnlySetStreamsItsRowsOneAtATime) {
    // 100,000 rows replace prueba.db: ruta points to grande.db so Conecta opens it.
    constexpr int kFilas = 100000;
    ad.LeeConexion().Close();
    ruta = dir.filePath(QStringLiteral("grande.db"));
    // The recursive query counts i from 0 to 99,999, one row each, with a 200-character Articulo
    // and Cantidad equal to i.
    BaseEmbebida::Crea(
        ruta,
        {kEsquema, QStringLiteral("CREATE TABLE LARGO (Linea INTEGER PRIMARY KEY, Articulo TEXT, Cantidad "
                                  "REAL);\n"
                                  "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n "
                                  "WHERE i < %1) INSERT INTO LARGO (Articulo, Cantidad) "
                                  "SELECT printf('%.200c', 'x'), i FROM n;")
                       .arg(kFilas - 1)});
    Conecta(ad);
    const QString relleno = QString(u'x').repeated(200);
    Registros rs;
    // Memory in use before the query is opened.
    const size_t antes = MemoriaEnUso();
    ad.ObtieneRecordset(QStringLiteral("SELECT Linea, Articulo, Cantidad FROM LARGO ORDER BY Linea"), rs);
    double suma = 0;
    int filas = 0;
    size_t maximo = 0;
    // Cantidad sums to 0 + 1 + ... + 99,999 = 4,999,950,000; `filas` counts only rows whose
    // Articulo came back whole.
    for (; !rs.Eof(); rs.MoveNext()) {
        suma += rs.Fields(QStringLiteral("Cantidad")).toDouble();
        filas += rs.Fields(QStringLiteral("articulo")).toString().size() == relleno.size();
        // Every 10,000 counted rows the peak memory in use is recorded.
        if (filas % 10000 == 0)
            maximo = std::max(maximo, MemoriaEnUso());
    }
    EXPECT_EQ(filas, kFilas);
    EXPECT_DOUBLE_EQ(suma, double(kFilas - 1) * kFilas / 2);
    // 100,000 rows of 200 characters would take over 40 MB held in memory.
    EXPECT_LT(maximo - std::min(maximo, antes), size_t(8) << 20);
}

TEST_F(AccesoDatosTest, RecordCountIsTheTrueCountAndMoveFirstRunsTheQueryAgain) {
    // Rows 1, 2 and 3.
    ad.EjecutaSQL(
        QStringLiteral("INSERT INTO CAB (Id, Nombre) VALUES (1,'a')\rINSERT INTO CAB (Id, Nombre) VALUES "
                       "(2,'b')\rINSERT INTO CAB (Id, Nombre) VALUES (3,'c')"));
    Registros rs;
    ad.ObtieneRecordset(QStringLiteral("SELECT Id FROM CAB ORDER BY Id"), rs);
    rs.MoveNext();
    // RecordCount is 3 even after reading only one row: it is the full count, not the rows seen so
    // far.
    EXPECT_EQ(rs.RecordCount(), 3);
    EXPECT_EQ(rs.Fields(0).toInt(), 2);
    rs.MoveNext();
    EXPECT_EQ(rs.Fields(0).toInt(), 3);
    // MoveFirst returns to row 1, even after Eof, by running the query again.
    rs.MoveFirst();
    EXPECT_EQ(rs.Fields(0).toInt(), 1);
    rs.MoveNext();
    rs.MoveNext();
    rs.MoveNext();
    EXPECT_TRUE(rs.Eof());
    rs.MoveFirst();
    EXPECT_EQ(rs.Fields(0).toInt(), 1);
    EXPECT_EQ(rs.RecordCount(), 3);
    // Run again, the text's later statement is refused: once its cause is gone, Retry runs it.
    ad.ObtieneRecordset(QStringLiteral("SELECT Id FROM CAB ORDER BY Id; INSERT INTO CAB (Id) VALUES (9)"),
                        rs);
    rs.MoveNext();
    // The repeated INSERT now hits row 9: MoveFirst raises 2627.
    EXPECT_EQ(NumeroDeError([&] { rs.MoveFirst(); }), 2627);
    ad.EjecutaSQL(QStringLiteral("DELETE FROM CAB WHERE Id = 9"));
    // With row 9 deleted, MoveFirst runs both statements cleanly and the set is back on row 1.
    EXPECT_EQ(NumeroDeError([&] { rs.MoveFirst(); }), 0);
    EXPECT_EQ(rs.Fields(0).toInt(), 1);
}

TEST_F(AccesoDatosTest, AnEditableSetAddsAndUpdatesRowsByPrimaryKey) {
    // The error table: a new row with the assigned columns.
    Registros rs;
    // An editable set (the extra arguments 2 and 3) on ERR; TOP and the hint are accepted.
    ad.ObtieneRecordset(QStringLiteral("select  top 1 * from ERR  with(nolock) "), rs, nullptr, 2, 3);
    // AddNew makes a current row, so the set is not at Eof.
    rs.AddNew();
    EXPECT_FALSE(rs.Eof());
    rs.AsignaCampo(QStringLiteral("Proceso"), QStringLiteral("modelos"));
    // The date text is stored day first as 2024-03-05 10:15:00, while the SQL text keeps its line
    // breaks exactly.
    rs.AsignaCampo(QStringLiteral("Fecha"), QStringLiteral("05/03/24 10:15"));
    rs.AsignaCampo(QStringLiteral("Error"), 2627);
    rs.AsignaCampo(QStringLiteral("Descripcion"), QStringLiteral("it's refused"));
    rs.AsignaCampo(QStringLiteral("SQL"), QStringLiteral("BEGIN TRANSACTION \r\r\r\nINSERT ..."));
    // Id is never assigned; the autoincrement key gives the new row its value.
    rs.Update();
    rs.Close();
    ad.ObtieneRecordset(QStringLiteral("SELECT * FROM ERR"), rs);
    ASSERT_FALSE(rs.Eof());
    EXPECT_EQ(rs.Fields(QStringLiteral("Error")).toInt(), 2627);
    EXPECT_EQ(rs.Fields(QStringLiteral("Descripcion")).toString(), QStringLiteral("it's refused"));
    EXPECT_EQ(rs.Fields(QStringLiteral("SQL")).toString(),
              QStringLiteral("BEGIN TRANSACTION \r\r\r\nINSERT ..."));
    EXPECT_EQ(rs.Fields(QStringLiteral("Fecha")).toString(), QStringLiteral("2024-03-05 10:15:00"));

    // The configuration row: edited in place, its key rewritten.
    ad.ObtieneRecordset(QStringLiteral("SELECT * FROM CONF with(nolock)  WHERE CLAVE = 'ANCHOS'"), rs,
                        &ad.LeeConexion(), 2, 3);
    ASSERT_FALSE(rs.Eof());
    rs.MoveFirst();
    // The key is rewritten to upper case, and the new value is read back before Update.
    rs.AsignaCampo(QStringLiteral("Clave"), QStringLiteral("ANCHOS"));
    rs.AsignaCampo(QStringLiteral("Valor"), QStringLiteral("30|40"));
    rs.AsignaCampo(QStringLiteral("Politica"), true);
    EXPECT_EQ(rs.Fields(QStringLiteral("Valor")).toString(), QStringLiteral("30|40"));
    rs.Update();
    // Grupo keeps DATOS and Politica true is stored as 1.
    EXPECT_EQ(
        Valor(QStringLiteral("SELECT Clave || '=' || Valor || '/' || Politica || '/' || Grupo FROM CONF"))
            .toString(),
        QStringLiteral("ANCHOS=30|40/1/DATOS"));
    // Still one row: the row was updated in place, not added.
    EXPECT_EQ(Valor(QStringLiteral("SELECT count(*) FROM CONF")).toInt(), 1);

    // A refused save raises and fills the error list; the edit stays for a retry.
    ad.ObtieneRecordset(QStringLiteral("SELECT * FROM CONF"), rs, nullptr, 2, 3);
    // A new row whose key 'anchos' equals 'ANCHOS' under the collation.
    rs.AddNew();
    rs.AsignaCampo(QStringLiteral("Clave"), QStringLiteral("anchos"));
    // Refused with 2627 then 3621, while the new row stays in the set.
    EXPECT_THROW(rs.Update(), ErrorSistema);
    EXPECT_EQ(Numeros(), (std::vector<long>{2627, 3621}));
    // Correcting the key and calling Update again stores it: CONF now has 2 rows.
    rs.AsignaCampo(QStringLiteral("Clave"), QStringLiteral("OTRA"));
    rs.Update();
    EXPECT_EQ(Valor(QStringLiteral("SELECT count(*) FROM CONF")).toInt(), 2);
}

TEST_F(AccesoDatosTest, AReadOnlySetRefusesEdits) {
    Registros rs;
    // Opened with the default arguments, the set is read-only.
    ad.ObtieneRecordset(QStringLiteral("SELECT * FROM CONF"), rs);
    try {
        rs.AddNew();
        FAIL();
    } catch (const ErrorSistema& e) {
        // AddNew raises 3251, and assigning a field also raises.
        EXPECT_EQ(e.Numero(), 3251);
    }
    EXPECT_THROW(rs.AsignaCampo(QStringLiteral("Valor"), 1), ErrorSistema);
}

// ---------------------------------------------------------------------------------------
// Look-ups

TEST_F(AccesoDatosTest, LookUpsGiveEmptyTextForNoRowAndTheMaximumForAnEmptyTableIsZero) {
    // The maximum of an empty table is 0, not null.
    EXPECT_EQ(ad.MaximoValor(QStringLiteral("CAB"), QStringLiteral("Id"), QStringLiteral("@")).toInt(), 0);
    // Row 7's name has a doubled apostrophe and trailing blanks; row 12's name is null.
    ad.EjecutaSQL(QStringLiteral("INSERT INTO CAB (Id, Nombre) VALUES (7,'O''Brien   ')\r"
                                 "INSERT INTO CAB (Id, Nombre) VALUES (12,NULL)"));
    // The column name is matched without regard to case; the optional condition limits the rows,
    // so "Id < 10" gives 7.
    EXPECT_EQ(ad.MaximoValor(QStringLiteral("CAB"), QStringLiteral("iD"), QStringLiteral("@")).toInt(), 12)
        << "a column name in another case";
    EXPECT_EQ(ad.MaximoValor(QStringLiteral("CAB"), QStringLiteral("Id"), QStringLiteral("@"),
                             QStringLiteral("Id < 10"))
                  .toInt(),
              7);

    // The value is returned as stored, trailing blanks included.
    const QVariant nombre = ad.ObtieneValorTabla(QStringLiteral("CAB"), QStringLiteral("7"),
                                                 QStringLiteral("Nombre"), QStringLiteral("Id"), 3);
    EXPECT_EQ(nombre.toString(), QStringLiteral("O'Brien   "));
    // No row (Id 8), a null value (Id 12), and a key that matches but fails the extra condition
    // (Id > 7): each comes back as an empty, non-null QString.
    for (const QVariant& v :
         {ad.ObtieneValorTabla(QStringLiteral("CAB"), QStringLiteral("8"), QStringLiteral("Nombre"),
                               QStringLiteral("Id"), 3),
          ad.ObtieneValorTabla(QStringLiteral("CAB"), QStringLiteral("12"), QStringLiteral("Nombre"),
                               QStringLiteral("Id"), 3),
          ad.ObtieneValorTabla(QStringLiteral("CAB"), QStringLiteral("o'brien"), QStringLiteral("Id"),
                               QStringLiteral("Nombre"), 8, QStringLiteral("Id > 7"))}) {
        EXPECT_EQ(v.typeId(), QMetaType::QString);
        EXPECT_FALSE(v.isNull());
        EXPECT_EQ(v.toString(), QString());
    }
    // Text keys compare as the server does: case and trailing blanks ignored.
    EXPECT_EQ(ad.ObtieneValorTabla(QStringLiteral("CAB"), QStringLiteral("o'brien"), QStringLiteral("Id"),
                                   QStringLiteral("Nombre"))
                  .toInt(),
              7);

    Registros rs;
    // ExisteRegistro fills the set given with the matching row, found case-blind.
    EXPECT_TRUE(
        ad.ExisteRegistro(QStringLiteral("CAB"), QStringLiteral("O'BRIEN"), QStringLiteral("Nombre"), &rs));
    ASSERT_EQ(rs.State(), 1);
    EXPECT_EQ(rs.Fields(QStringLiteral("Id")).toInt(), 7);
    // The extra condition excludes row 7, so false.
    EXPECT_FALSE(ad.ExisteRegistro(QStringLiteral("CAB"), QStringLiteral("O'BRIEN"), QStringLiteral("Nombre"),
                                   &rs, 8, QStringLiteral("Id = 12")));
    // A value shaped like a condition is compared as a literal and matches nothing.
    EXPECT_FALSE(
        ad.ExisteRegistro(QStringLiteral("CAB"), QStringLiteral("x') OR ('1'='1"), QStringLiteral("Nombre")));
}

// ---------------------------------------------------------------------------------------
// Literals

TEST_F(AccesoDatosTest, TextLiteralsAlwaysDoubleTheirApostrophes) {
    // Each apostrophe is doubled inside the quotes: "''" becomes six apostrophes.
    EXPECT_EQ(ad.FormateaValorSQL(QStringLiteral("O'Brien"), QStringLiteral("'")),
              QStringLiteral("'O''Brien'"));
    EXPECT_EQ(ad.FormateaValorSQL(QStringLiteral("''"), QStringLiteral("'")), QStringLiteral("''''''"));
    EXPECT_EQ(ad.FormateaValorSQL(QString(), QStringLiteral("'")), QStringLiteral("''"));
    // A null QVariant gives NULL without quotes, an empty string gives '', and a date gives its
    // ISO text.
    EXPECT_EQ(ad.FormateaValorSQL(QVariant(), QStringLiteral("'")), QStringLiteral("NULL"));
    EXPECT_EQ(ad.FormateaValorSQL(QDateTime(QDate(2024, 3, 5), QTime(8, 7, 6)), QStringLiteral("'")),
              QStringLiteral("'2024-03-05 08:07:06'"));
    // With no delimiter the text is returned unquoted and undoubled.
    EXPECT_EQ(ad.FormateaValorSQL(QStringLiteral("tal cual"), QString()), QStringLiteral("tal cual"));
    // Whatever a user types stays inside its literal.
    const QString hostil = QStringLiteral("x'); DELETE FROM CONF; --");
    // The text is stored as one CONF key; the DELETE inside it never runs, so CONF has 2 rows and
    // a look-up by that key finds 'v'.
    ad.EjecutaSQL(QStringLiteral("INSERT INTO CONF (Clave, Valor) VALUES (") +
                  ad.FormateaValorSQL(hostil, QStringLiteral("'")) + QStringLiteral(", 'v')"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT count(*) FROM CONF")).toInt(), 2);
    EXPECT_EQ(
        ad.ObtieneValorTabla(QStringLiteral("CONF"), hostil, QStringLiteral("Valor"), QStringLiteral("Clave"))
            .toString(),
        QStringLiteral("v"));
}

TEST_F(AccesoDatosTest, NumericLiteralsUseAPointAndNoGroupingWhateverTheRegion) {
    // The region's decimal separator is the comma and grouping the point for this scope, as the
    // results below show.
    Regional::Fijo region(u',', u'.');
    // Numbers always use a point and no grouping, whatever the region.
    EXPECT_EQ(ad.FormateaValorSQL(1234.5, QStringLiteral("@")), QStringLiteral("1234.5"));
    EXPECT_EQ(ad.FormateaValorSQL(-0.25, QStringLiteral("@")), QStringLiteral("-0.25"));
    EXPECT_EQ(ad.FormateaValorSQL(1e20, QStringLiteral("@")), QStringLiteral("1e+20"));
    // 2^53 + 1 comes out exact, so the integer is not rounded through a double.
    EXPECT_EQ(ad.FormateaValorSQL(qint64(9007199254740993), QStringLiteral("@")),
              QStringLiteral("9007199254740993"));
    EXPECT_EQ(ad.FormateaValorSQL(true, QStringLiteral("@")), QStringLiteral("1"));
    // A raw value of -12345678 gives -1234.5678: four decimal places.
    EXPECT_EQ(ad.FormateaValorSQL(QVariant::fromValue(Moneda::DeCrudo(-12345678)), QStringLiteral("@")),
              QStringLiteral("-1234.5678"));
    // A cell's text is the number it reads as.
    EXPECT_EQ(ad.FormateaValorSQL(QStringLiteral("1.234,5"), QStringLiteral("@")), QStringLiteral("1234.5"));
    EXPECT_EQ(ad.FormateaValorSQL(QStringLiteral(" 3 "), QStringLiteral("@")), QStringLiteral("3"));
    EXPECT_EQ(ad.FormateaValorSQL(QStringLiteral(""), QStringLiteral("@")), QStringLiteral("0"));
    // Text that is not a number raises 13 and is never written into the statement.
    for (const char* malo : {"12abc", "1; DELETE FROM CONF", "--"}) {
        try {
            ad.FormateaValorSQL(QString::fromLatin1(malo), QStringLiteral("@"));
            FAIL() << malo;
        } catch (const ErrorSistema& e) {
            EXPECT_EQ(e.Numero(), 13);
        }
    }
    // A text literal of a number keeps the regional form the program shows.
    EXPECT_EQ(ad.FormateaValorSQL(2.5, QStringLiteral("'")), QStringLiteral("'2,5'"));
}

TEST_F(AccesoDatosTest, TemplateInsertsStoreTheSameValuesAsPlainStatements) {
    // Rows of one shape run one prepared statement: every literal form must come out as written.
    ad.EjecutaSQL(QStringLiteral("INSERT INTO CAB (Id) VALUES (1)"));
    QString tanda;
    const QStringList valores = {QStringLiteral("'it''s'"), QStringLiteral("N'ñandú'"),
                                 QStringLiteral("NULL"),    QStringLiteral("'1/2/24 3:04'"),
                                 QStringLiteral("''"),      QStringLiteral("'   7'")};
    // Six rows of one shape, each with its own Articulo and Cantidad literal.
    for (int i = 0; i < valores.size(); ++i)
        tanda += QStringLiteral("INSERT INTO DET (Id, Articulo, Cantidad, Unidad) VALUES (1, %1, %2, 'UN')\r")
                     .arg(valores[i])
                     .arg(QStringList{"-1.5e1", "0.25", "3", "+4", "12345678901234567890", ".5"}[i]);
    try {
        // The first quantity, -1.5e1 = -15, fails the check with 547; the other five rows are
        // still stored.
        ad.EjecutaSQL(tanda);
        FAIL() << "a negative quantity was stored";
    } catch (const ErrorSistema& e) {
        EXPECT_EQ(e.Numero(), 547);
    }
    Registros rs;
    ad.ObtieneRecordset(QStringLiteral("SELECT Articulo, Cantidad FROM DET ORDER BY Linea"), rs);
    // An article code shaped like a date is not a date: it is kept as written.
    const QList<QVariant> articulos = {QStringLiteral("ñandú"), QVariant(), QStringLiteral("1/2/24 3:04"),
                                       QStringLiteral(""), QStringLiteral("   7")};
    // Quantities of the five stored rows, from 0.25, 3, +4, the 20-digit literal and .5.
    const QList<double> cantidades = {0.25, 3, 4, 12345678901234567890.0, 0.5};
    for (int i = 0; i < articulos.size(); ++i, rs.MoveNext()) {
        ASSERT_FALSE(rs.Eof());
        EXPECT_EQ(rs.Fields(0), articulos[i]) << i;
        EXPECT_DOUBLE_EQ(rs.Fields(1).toDouble(), cantidades[i]) << i;
    }
    EXPECT_TRUE(rs.Eof());
}

// ---------------------------------------------------------------------------------------
// Central error handler

TEST_F(AccesoDatosTest, GestionaErrorAsksAbortRetryIgnoreAndReturnsTheAnswer) {
    // Abandonment count before the test, so only this test's increase is checked.
    const quint64 abandonos = Abandonos();
    // Scripted answers, in order of asking: retry, ignore, abort.
    guion.AgregaRespuesta(Respuesta::Reintentar);
    guion.AgregaRespuesta(Respuesta::Ignorar);
    guion.AgregaRespuesta(Respuesta::Abortar);
    int intentos = 0;
    bool ultimo = false;
    // The expectations below require: step 1 fails on the missing table and a retry reruns it
    // cleanly, step 2 fails and is ignored, step 3 fails and is aborted, so step 4 never runs.
    const bool completo = EjecutaPasos(
        {[&] {
             ++intentos;
             if (intentos < 2)
                 ad.EjecutaSQL(QStringLiteral("INSERT INTO NO_EXISTE VALUES (1)"));
         },
         [&] { ad.EjecutaSQL(QStringLiteral("SELEC")); }, [&] { ad.EjecutaSQL(QStringLiteral("SELEC")); },
         [&] { ultimo = true; }},
        [&](const ErrorSistema& e) { return ad.GestionaError(e, QStringLiteral("ActualizaStock")); });
    EXPECT_FALSE(completo);
    EXPECT_EQ(intentos, 2);
    EXPECT_FALSE(ultimo);
    ASSERT_EQ(guion.Registros().size(), 3u);
    const auto& primero = guion.Registros()[0];
    // The first dialog has abort/retry/ignore buttons and the critical style, shows the number in
    // parentheses and the table's name, and carries the routine name in its title.
    EXPECT_EQ(primero.estilo, Estilo::AbortarReintentarIgnorar | Estilo::Critico);
    EXPECT_TRUE(primero.texto.contains(QStringLiteral("(208)"))) << primero.texto.toStdString();
    EXPECT_TRUE(primero.texto.contains(QStringLiteral("NO_EXISTE")));
    EXPECT_TRUE(primero.titulo.contains(QStringLiteral("ActualizaStock")));
    // An error numbered 0 returns 0 and opens no dialog: still three.
    EXPECT_EQ(ad.GestionaError(ErrorSistema(0, QString())), 0);
    EXPECT_EQ(guion.Registros().size(), 3u);
    // Only the answer that left is counted, for the callers of the routines that asked.
    EXPECT_EQ(Abandonos() - abandonos, 1u);
}

// ---------------------------------------------------------------------------------------
// The key of the stock movements in files made before it

TEST_F(AccesoDatosTest, AStockFileWithoutItsKeyGetsItOrIsLeftAsItWasAndTheUserIsToldWhy) {
    // The stock table without its IX_MV_STOCK_CPTE key, as in files made before it existed.
    const QString tabla =
        QStringLiteral("CREATE TABLE V_MV_STOCK (TC VARCHAR(4) COLLATE TEXTO NOT NULL, IdComprobante "
                       "VARCHAR(13) COLLATE TEXTO NOT NULL, IdComplemento INTEGER DEFAULT 0, "
                       "Secuencia REAL, Descripcion TEXT);\n");
    const QString fila = QStringLiteral("INSERT INTO V_MV_STOCK VALUES ('%1', '%2', %3, 1, 'x');\n");
    // SQL of the key's index as SQLite holds it, empty text when there is none.
    const auto clave = [](AccesoDatos& a) {
        Registros rs;
        a.ObtieneRecordset(QStringLiteral("SELECT sql FROM sqlite_schema WHERE name = 'IX_MV_STOCK_CPTE'"),
                           rs);
        return rs.Eof() ? QString() : rs.Fields(0).toString();
    };
    // Without repeated identities (a null complement takes no part): the key is made on opening.
    const QString sana = dir.filePath(QStringLiteral("sana.db"));
    // Two distinct identities, plus two rows sharing TC and number with a null complement; a null
    // takes no part in the key, so nothing repeats.
    BaseEmbebida::Crea(
        sana, {tabla + fila.arg(" IR", "000100000001X", "0") + fila.arg(" IR", "000100000002X", "0") +
               fila.arg(" IR", "000100000003X", "NULL") + fila.arg(" IR", "000100000003X", "NULL")});
    AccesoDatos a;
    a.AsignaServidor(QStringLiteral("sqlite"));
    a.AsignaBaseDatos(sana);
    a.Conecta();
    // Opening made the key over TC, IdComprobante, IdComplemento and Secuencia, and told the user
    // nothing.
    EXPECT_TRUE(clave(a).contains(QStringLiteral("(TC, IdComprobante, IdComplemento, Secuencia)")));
    EXPECT_EQ(guion.Mensajes(), QStringList());
    // Secuencia 2 is new, so the row is stored; the same row with ' ir' repeats it under the key's
    // case-blind comparison and is refused.
    a.EjecutaSQL(QStringLiteral("INSERT INTO V_MV_STOCK VALUES (' IR', '000100000001X', 0, 2, 'y')"));
    EXPECT_THROW(
        a.EjecutaSQL(QStringLiteral("INSERT INTO V_MV_STOCK VALUES (' ir', '000100000001X', 0, 2, 'z')")),
        ErrorSistema);
    a.LeeConexion().Close();

    // Two vouchers under one identity (in the key's own comparison: case and trailing blanks
    // aside), and 21 more: opened as it is, the user told which.
    const QString repetida = dir.filePath(QStringLiteral("repetida.db"));
    // ' AJN' and ' ajn ' count as one identity, plus 21 VS numbers each stored twice: 22 repeated
    // identities in 44 rows.
    QString filas = tabla + fila.arg(" AJN", "009900000001X", "0") + fila.arg(" ajn ", "009900000001X", "0");
    for (int i = 0; i < 21; ++i)
        filas += fila.arg(" VS", QStringLiteral("0001%1X").arg(i, 8, 10, QLatin1Char('0')), "0").repeated(2);
    BaseEmbebida::Crea(repetida, {filas});
    a.AsignaBaseDatos(repetida);
    a.Conecta(); // the first connection turns the file to write-ahead logging
    a.LeeConexion().Close();
    // Messages from the first opening are cleared, and the file's bytes are taken after its change
    // to write-ahead logging.
    guion.Limpia();
    QFile archivo(repetida);
    ASSERT_TRUE(archivo.open(QIODevice::ReadOnly));
    const QByteArray antes = archivo.readAll();
    archivo.close();
    a.Conecta();
    // One notice: AJN and VS 000100000000X to 000100000018X, 20 identities in all, then "... y 2
    // más" for the other two.
    ASSERT_EQ(guion.Mensajes().size(), 1);
    const QString aviso = guion.Mensajes().front();
    EXPECT_TRUE(aviso.startsWith(
        QStringLiteral("La base de datos guarda comprobantes de stock que comparten una "
                       "identidad (tipo, número y complemento):\r\n   AJN 009900000001X 0\r\n   "
                       "VS 000100000000X 0\r\n")))
        << aviso.toStdString();
    EXPECT_TRUE(
        aviso.contains(QStringLiteral("VS 000100000018X 0\r\n   ... y 2 más\r\nSe abrió sin cambios")))
        << aviso.toStdString();
    EXPECT_EQ(guion.Registros().back().titulo, QStringLiteral("Aviso al Operador"));
    // No key was made and all 44 rows are still there.
    EXPECT_EQ(clave(a), QString());
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM V_MV_STOCK"), &a).toInt(), 44);
    a.LeeConexion().Close();
    ASSERT_TRUE(archivo.open(QIODevice::ReadOnly));
    // After closing, the file is byte for byte as it was before this opening.
    EXPECT_EQ(archivo.readAll(), antes);
}

} // namespace
