/*
 * Test fixtures that give each test its own copy of the demo databases, built once from the SQL
 * scripts and cached in the build folder. ConArchivosDemo copies the cached files into the test's
 * folder and, when tests run against a T-SQL server, also creates a randomly named server database
 * from that copy; ConBaseDemo builds on it and connects the global data access and the statistics
 * base. A process-wide flag chooses between the embedded and the server mode, and also decides the
 * session line and the SQL used to rename a table. The remaining helpers read the AUX_ERR rows,
 * the batch runner's messages and the connection's error numbers.
 */
#include "BaseDemo.h"

#include "AccesoDatos.h"
#include "Ayudas.h"
#include "BaseEmbebida.h"
#include "BaseTsql.h"
#include "Globales.h"
#include "Inicio.h"
#include "LectorIni.h"
#include "TandasSql.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <memory>

namespace {

const QString kBase = QStringLiteral("modelos.db");
const QString kEstadisticas = QStringLiteral("CV_ESTADISTICAS.db");

// The demo databases, built once per test program build and scripts: CTest runs every test in
// a process of its own, so they are kept in the build folder under the program's name and a key
// of both, and each test copies them. A program's build replaces its older ones.
QString Originales() {
    // Cached for the rest of the process, so the hash and the folder checks run once per test
    // program run.
    static QString carpeta;
    if (!carpeta.isEmpty())
        return carpeta;
    const QString scripts = BaseEmbebida::CarpetaScripts();
    if (scripts.isEmpty())
        throw ErrorSistema(-1, QStringLiteral("Sin scripts de la base (MODELOS_DB_DIR)"));
    // The key changes when the program is rebuilt (its modification time) or any .sql script
    // changes; scripts are read in name order so the key does not depend on listing order.
    QCryptographicHash hash(QCryptographicHash::Sha1);
    const QFileInfo programa(QCoreApplication::applicationFilePath());
    hash.addData(QByteArray::number(programa.lastModified().toMSecsSinceEpoch()));
    for (const QFileInfo& f :
         QDir(scripts).entryInfoList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name)) {
        QFile archivo(f.absoluteFilePath());
        if (archivo.open(QIODevice::ReadOnly))
            hash.addData(archivo.readAll());
    }
    const QDir demos(CarpetaCompilacion() + QStringLiteral("/demo-pruebas"));
    if (!demos.mkpath(QStringLiteral(".")))
        throw ErrorSistema(-1, QStringLiteral("Sin carpeta para la base demo: ") + demos.path());
    const QString prefijo = programa.fileName() + u'-';
    // The folder is the program's file name, a dash and the first 16 hex digits of the SHA-1 key.
    const QString destino = demos.filePath(prefijo + QString::fromLatin1(hash.result().toHex().left(16)));
    // The folder appears only through the rename below, so its statistics file existing means the
    // build finished.
    if (!QFileInfo::exists(QDir(destino).filePath(kEstadisticas))) {
        // Built aside and renamed into place, so that parallel tests never see half a database.
        QTemporaryDir obra(destino + QStringLiteral("-XXXXXX"));
        // Not removed automatically, so it survives until it is renamed into place.
        obra.setAutoRemove(false);
        if (!obra.isValid())
            throw ErrorSistema(-1, QStringLiteral("Sin carpeta temporal para la base demo"));
        BaseEmbebida::CreaDemo(obra.filePath(kBase), scripts);
        // The rename fails when the destination already exists.
        if (!QDir().rename(obra.path(), destino)) {
            QDir(obra.path()).removeRecursively(); // another test got there first
        } else {
            // Those of the program's earlier builds (not another test's work in progress).
            for (const QString& viejo : demos.entryList({prefijo + u'*'}, QDir::Dirs | QDir::NoDotAndDotDot))
                if (!demos.filePath(viejo).startsWith(destino))
                    QDir(demos.filePath(viejo)).removeRecursively();
        }
    }
    carpeta = destino;
    return carpeta;
}

} // namespace

// Each test works on copies in its own folder, so it can write without touching the cached
// originals; in server mode it also gets a database named demo_ and 16 zero-padded hex digits from
// the random generator.
void ConArchivosDemo::SetUp() {
    ConGuion::SetUp();
    ASSERT_TRUE(carpeta_.isValid());
    try {
        const QDir originales(Originales());
        ASSERT_TRUE(QFile::copy(originales.filePath(kBase), RutaBase()));
        ASSERT_TRUE(QFile::copy(originales.filePath(kEstadisticas), RutaEstadisticas()));
    } catch (const ErrorSistema& e) {
        FAIL() << "No se pudo crear la base demo: " << e.Descripcion().toStdString();
    }
    Ini().setCarpeta(Carpeta());
    // Embedded mode stops here, so baseTsql_ stays empty, and LineaSesion, ConBaseDemo::SetUp and
    // TearDown all take the embedded path.
    if (!PruebasEnServidorTsql())
        return;
    baseTsql_ =
        QStringLiteral("demo_%1").arg(QRandomGenerator::global()->generate64(), 16, 16, QLatin1Char('0'));
    try {
        CreaBaseTsql(baseTsql_, RutaBase());
    } catch (const ErrorSistema& e) {
        FAIL() << "No se pudo crear la base demo en el servidor T-SQL: " << e.Descripcion().toStdString();
    }
}

void ConArchivosDemo::TearDown() {
    ReiniciaSesion(); // its connections closed before a T-SQL database goes
    if (!baseTsql_.isEmpty())
        BorraBaseTsql(baseTsql_);
    ConGuion::TearDown();
}

QString ConArchivosDemo::RutaBase() const {
    return carpeta_.filePath(kBase);
}

QString ConArchivosDemo::RutaEstadisticas() const {
    return carpeta_.filePath(kEstadisticas);
}

// In server mode the session line names the server database; otherwise it points the session at
// the copied embedded file.
QString ConArchivosDemo::LineaSesion() const {
    if (!baseTsql_.isEmpty())
        return LineaSesionTsql(baseTsql_);
    return QStringLiteral("@Server=sqlite;@DbName=%1;@Usuario=DEMO;@Password=;@UsuarioLogeado=DEMO;@Caja=1;")
        .arg(RutaBase());
}

namespace {
// A function-local static, false until EstablecePruebasEnServidorTsql sets it, shared by every
// test in the process.
bool& EnServidorTsql() {
    static bool en = false;
    return en;
}
} // namespace

bool PruebasEnServidorTsql() {
    return EnServidorTsql();
}

// The two dialects rename a table differently, so tests pick the statement for the current mode.
QString RenombraTabla(const QString& de, const QString& a) {
    if (PruebasEnServidorTsql())
        return QStringLiteral("EXEC sp_rename '%1', '%2', 'OBJECT'").arg(de, a);
    return QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(de, a);
}

void EstablecePruebasEnServidorTsql(bool enServidor) {
    EnServidorTsql() = enServidor;
}

// Returns early after a fatal failure in the file setup, so no connection is tried on missing
// copies.
void ConBaseDemo::SetUp() {
    ConArchivosDemo::SetUp();
    if (HasFatalFailure())
        return;
    AccesoDatos& ad = AD();
    try {
        if (!BaseTsql().isEmpty()) {
            ConectaTsql(ad, BaseTsql());
        } else {
            ad.AsignaUsuario(QStringLiteral("DEMO"));
            ad.AsignaBaseDatos(RutaBase());
            ad.AsignaPassword(QString());
            ad.AsignaServidor(QStringLiteral("sqlite"));
            ad.Conecta(false, 3, QString(), true, true);
        }
    } catch (const ErrorSistema& e) {
        FAIL() << "No se pudo conectar la base demo: " << e.Descripcion().toStdString();
    }
    ObtieneBaseEstadisticas();
    ASSERT_TRUE(gBaseEstadisticas().EstaConectado());
    gUsuarioLogeado = ad.LeeUsuario();
    // The connection takes the global timeout and the connected database as its default.
    ad.LeeConexion().setCommandTimeout(gTimeOut);
    ad.LeeConexion().setIsolationLevel(256);
    ad.LeeConexion().setDefaultDatabase(ad.LeeBaseDatos());
}

// Each row holds the seven columns in the SELECT's order, rows in Id order.
std::vector<QVariantList> FilasAuxErr(AccesoDatos& ad) {
    Registros rs;
    ad.ObtieneRecordset(
        "SELECT Proceso, Fecha, Error, Descripcion, SQL, PC, Usuario FROM AUX_ERR ORDER BY Id", rs);
    std::vector<QVariantList> r;
    for (; !rs.Eof(); rs.MoveNext()) {
        QVariantList fila;
        for (int i = 0; i < 7; ++i)
            fila << rs.Fields(i);
        r.push_back(fila);
    }
    return r;
}

// Runs the batch with every flag off and returns only its messages; the error flag and number are
// discarded.
QString PalabrasDeTanda(const QStringList& sentencias) {
    bool hayError = false;
    qint32 numero = 0;
    QString tanda, mensajes;
    GActualizarDatoScript(sentencias, hayError, numero, false, false, tanda, mensajes, false);
    return mensajes;
}

void ConBaseDemo::AjustaConfiguracion(const QString& clave, const QString& valor) {
    // The key is removed first so the insert does not collide with an existing one; the key is
    // stored upper-cased under group PRUEBA.
    QuitaConfiguracion(clave);
    AD().EjecutaSQL(
        "INSERT INTO TA_CONFIGURACION (Grupo, Clave, Valor, PoliticaNegocio) VALUES ('PRUEBA', '" +
        clave.toUpper() + "', '" + valor + "', 0)");
}

void ConBaseDemo::QuitaConfiguracion(const QString& clave) {
    AD().EjecutaSQL("DELETE FROM TA_CONFIGURACION WHERE Clave = '" + clave + "'");
}

// Error numbers in the connection's list order, empty when it has none.
std::vector<long> NumerosDeError(AccesoDatos& ad) {
    const Errores& e = ad.LeeConexion().Errors();
    std::vector<long> r;
    r.reserve(static_cast<size_t>(e.Count()));
    for (int i = 0; i < e.Count(); ++i)
        r.push_back(e.Item(i).NativeError);
    return r;
}
