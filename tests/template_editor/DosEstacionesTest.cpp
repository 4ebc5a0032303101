// Two stations on one database, a file or T-SQL: templates saved by two programs at once, a save behind
// another program's write lock, and saves killed at random moments. Every save lands whole or is
// refused whole with its message; none is left mixed. The other parties are real processes:
// this test program run again in one of the child roles below. A read template changed elsewhere asks first.

#include "AccesoDatos.h"
#include "ColumnasArticulos.h"
#include "Estaciones.h"
#include "FrmVardelio.h"
#include "Globales.h"
#include "Registros.h"
#include "TandasSql.h"
#include "Utilidades.h"
#include "VentanaDemo.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QThread>
#include <cstdio>
#include <gtest/gtest.h>
#include <memory>
#include <random>
#include <sqlite3.h>
#include <vector>

namespace {

// The child's role and arguments.
const char* const kNombre = "MODELOS_ESTACION_NOMBRE";
const char* const kVersion = "MODELOS_ESTACION_VERSION";
const char* const kRetiene = "MODELOS_ESTACION_RETIENE"; // ms the lock is held; 0: until killed
const char* const kSql = "MODELOS_ESTACION_SQL";
const char* const kAncla = "MODELOS_ESTACION_ANCLA"; // a new template anchored to the menu
const QString kCentro = QStringLiteral("REPOSICION LOCAL CENTRO");
const QString kRoturas = QStringLiteral("AJUSTE ROTURAS");
constexpr int kLineas = 1000;

// A template's version as it is saved: its observation names it, line k holds the quantity
// version * 100000 + k.
QString Detalle(int version) {
    return QStringLiteral("version %1").arg(version);
}
QString Cantidad(int version, int linea) {
    return QString::number(version * 100000 + linea);
}

// ---- The child roles ----

class Hija : public EditorHijo {
protected:
    // The window holds the template of that name (a new one when there is none) with the lines
    // of `version`.
    void Prepara(const QString& nombre, int version) {
        F().Inicializa();
        Campo("NOMBRE").setText(nombre);
        F().CampoValida(Campo("NOMBRE"));
        if (Prueba(F()).EsNuevo()) {
            Campo("IdMotivoStock").setText("2");
            Campo("DepositoOrigen").setText("1");
            Campo("DepositoDestino").setText("3");
            F().ChkAnclar.setValue(qEnvironmentVariableIntValue(kAncla));
        }
        PonVersion(version);
    }
    void PonVersion(int version) {
        Campo("DETALLE").setText(Detalle(version));
        Grilla& g = F().MSFlexGrid2;
        g.setRows(kLineas + 1);
        for (int fila = 1; fila <= kLineas; ++fila) {
            g.setTextMatrix(fila, col::CodigoArticulo, QStringLiteral("1013"));
            g.setTextMatrix(fila, col::Unidad, QStringLiteral("UN"));
            g.setTextMatrix(fila, col::Cantidad, Cantidad(version, fila));
        }
    }
    // What GRABAR does once the user confirmed it; the outcome told to the parent.
    void Graba() {
        guion.Limpia();
        Prueba(F()).ValidandoGrabacion() = true;
        if (F().Datosvalidos())
            F().ActualizarDatos();
        Prueba(F()).ValidandoGrabacion() = false;
        Dice(Prueba(F()).ErrorValidacion() ? QStringLiteral("rechazo ") + guion.Mensajes().join(u'|')
                                           : QStringLiteral("grabado"));
    }
};

// Saves its template once, when the parent's signal file appears.
TEST_F(Hija, DISABLED_GuardaALaSenal) {
    Prepara(qEnvironmentVariable(kNombre), qEnvironmentVariableIntValue(kVersion));
    Dice(QStringLiteral("listo"));
    const QString senal = qEnvironmentVariable(kBase) + QStringLiteral(".senal");
    while (!QFile::exists(senal))
        QThread::usleep(500);
    Graba();
}

TEST_F(EditorHijo, DISABLED_Ejecuta) {
    AD().EjecutaSQL(qEnvironmentVariable(kSql));
    Dice(QStringLiteral("hecho"));
}

// Saves the centre's template again and again, each time with the version that is not stored,
// telling where it stands, until it is killed.
TEST_F(Hija, DISABLED_GuardaSinFin) {
    EstableceAntesDeConfirmar([] { Dice(QStringLiteral("confirma")); });
    const QStringList guardado =
        ConVentanaDemo::Filas(QStringLiteral("SELECT DETALLE FROM V_CPTES_MODELO_CAB WHERE IdVardelio = 1"));
    int version = guardado == QStringList{Detalle(1)} ? 2 : 1;
    // The header as the demo stores it, typed in without loading the stored lines.
    F().Inicializa();
    Campo("NOMBRE").setText(kCentro);
    Campo("IdMotivoStock").setText("3");
    Campo("DepositoOrigen").setText("1");
    Campo("DepositoDestino").setText("3");
    Prueba(F()).ModoActual() = AccesoPruebasVardelio::Modo::Modificacion;
    for (;; version = 3 - version) {
        PonVersion(version);
        Dice(QStringLiteral("empieza"));
        Graba();
    }
}

// Takes the write lock (a change left pending), holds it, and rolls back.
TEST(HijaBloqueo, DISABLED_RetieneElBloqueo) {
    if (qEnvironmentVariableIsEmpty(kRol))
        GTEST_SKIP() << "only as a child of the tests below";
    AccesoDatos ad;
    ad.AsignaServidor(QStringLiteral("sqlite"));
    ad.AsignaBaseDatos(qEnvironmentVariable(kBase));
    ad.Conecta();
    ad.EjecutaSQL(
        QStringLiteral("BEGIN TRANSACTION\rUPDATE V_CPTES_MODELO_CAB SET DETALLE = 'otra estacion'\r"
                       "DELETE FROM V_CPTES_MODELO_DET"));
    Dice(QStringLiteral("bloqueado"));
    const int retiene = qEnvironmentVariableIntValue(kRetiene);
    QThread::msleep(static_cast<unsigned long>(retiene > 0 ? retiene : 600000));
    ad.EjecutaSQL(QStringLiteral("ROLLBACK TRANSACTION"));
    Dice(QStringLiteral("liberado %1").arg(QDateTime::currentMSecsSinceEpoch()));
}

// ---- The parent's side ----

class DosEstaciones : public ConVentanaDemo {
protected:
    // The stored template of that name: its observation and lines, "" when it is not stored.
    QString Guardado(const QString& nombre) {
        const QString condicion = QStringLiteral("nombre = '%1'").arg(nombre);
        const QStringList cab =
            Filas(QStringLiteral("SELECT IdVardelio, DETALLE FROM V_CPTES_MODELO_CAB WHERE ") + condicion);
        if (cab.isEmpty())
            return {};
        if (cab.size() > 1)
            return QStringLiteral("dos cabeceras");
        return cab.first().section(u'|', 1) + u'#' +
               Filas(QStringLiteral("SELECT Cantidad, IdUnidad, IdArticulo FROM V_CPTES_MODELO_DET WHERE "
                                    "IdVardelio = ") +
                     cab.first().section(u'|', 0, 0) + QStringLiteral(" ORDER BY Linea"))
                   .join(u';');
    }
    // The template saved whole in that version.
    static QString Version(int version) {
        QStringList lineas;
        const QString resto = QStringLiteral("|  UN|") + UT().RellenaCodigo(QStringLiteral("1013"), 25);
        for (int k = 1; k <= kLineas; ++k)
            lineas << Cantidad(version, k) + resto;
        return Detalle(version) + u'#' + lineas.join(u';');
    }
    // Detached lines (of no header) and what SQLite's own check says of the file.
    void VerificaArchivo() {
        EXPECT_EQ(Filas("SELECT COUNT(*) FROM V_CPTES_MODELO_DET d WHERE NOT EXISTS (SELECT 1 FROM "
                        "V_CPTES_MODELO_CAB c WHERE c.IdVardelio = d.IdVardelio)"),
                  QStringList{"0"});
        Registros rs;
        if (!BaseTsql().isEmpty())
            return;
        AD().ObtieneRecordset(QStringLiteral("PRAGMA integrity_check"), rs, nullptr, TipoCursor::SoloAvance,
                              TipoBloqueo::SoloLectura, -1, false);
        ASSERT_FALSE(rs.Eof());
        EXPECT_EQ(rs.Fields(0).toString(), "ok");
    }
    // The window holds the centre's template with the lines of `version`, and a look-up is left
    // open beside it, as the user's searches leave theirs.
    void PreparaCentro(int version, int lineas) {
        Campo("NOMBRE").setText(kCentro);
        F().CampoValida(Campo("NOMBRE"));
        ASSERT_TRUE(Prueba(F()).EsModificacion());
        Campo("DETALLE").setText(Detalle(version));
        Grilla& g = F().MSFlexGrid2;
        g.setRows(lineas + 1);
        for (int fila = 1; fila <= lineas; ++fila) {
            g.setTextMatrix(fila, col::CodigoArticulo, QStringLiteral("1013"));
            g.setTextMatrix(fila, col::Unidad, QStringLiteral("UN"));
            g.setTextMatrix(fila, col::Cantidad, Cantidad(version, fila));
        }
        AD().ObtieneRecordset(QStringLiteral("SELECT * FROM V_CPTES_MODELO_CAB ORDER BY IdVardelio"),
                              consulta);
    }
    void Graba() {
        Prueba(F()).ValidandoGrabacion() = true;
        if (F().Datosvalidos())
            F().ActualizarDatos();
        Prueba(F()).ValidandoGrabacion() = false;
    }
    QString Base() const { return BaseTsql().isEmpty() ? RutaBase() : BaseTsql(); }

    Registros consulta;
};

TEST_F(DosEstaciones, LoQueOtraEstacionCambioEnCadaParteSePreguntaAntesDeReemplazarlo) {
    // The header's fields, anchor and type; the first line's code, unit, quantity and place.
    const QString primera = " WHERE Linea = (SELECT MIN(Linea) FROM V_CPTES_MODELO_DET WHERE IdVardelio = 2)";
    for (const QString cambio :
         {"CAB SET DETALLE = ''", "CAB SET DepositoOrigen = '2'", "CAB SET DepositoDestino = '1'",
          "CAB SET IdMotivoStock = '3'", "CAB SET AnclarAlMenu = 1", "CAB SET TCDefault = 'TR'",
          "DET SET IdArticulo = '1001'", "DET SET IdUnidad = 'CJ'", "DET SET Cantidad = 3", "DET"}) {
        F().Inicializa();
        Campo("NOMBRE").setText(kRoturas);
        F().CampoValida(Campo("NOMBRE"));
        const QString sql =
            cambio == "DET" ? "INSERT INTO V_CPTES_MODELO_DET (IdVardelio, IdArticulo, Cantidad, IdUnidad) "
                              "SELECT IdVardelio, IdArticulo, Cantidad, IdUnidad FROM V_CPTES_MODELO_DET" +
                                  primera + "\rDELETE FROM V_CPTES_MODELO_DET" + primera
                            : "UPDATE V_CPTES_MODELO_" + cambio +
                                  (cambio.startsWith('C') ? " WHERE IdVardelio = 2" : primera);
        ASSERT_EQ(Estacion("Ejecuta", Base(), {{kSql, sql}}).Espera("hecho"), "hecho");
        guion.Limpia();
        Graba();
        EXPECT_TRUE(guion.Mensajes().join("").contains("ROTURAS fue modificado en otro puesto"))
            << sql.toStdString();
    }
}

#ifndef MODELOS_PRUEBAS_TSQL
TEST_F(DosEstaciones, UnGuardadoDetrasDeUnBloqueoCortoEsperaYSeGuardaEntero) {
    constexpr int kMuchas = 10000;
    PreparaCentro(7, kMuchas);
    Estacion otra("RetieneElBloqueo", RutaBase(), {{kRetiene, QStringLiteral("1500")}});
    ASSERT_EQ(otra.Espera(QStringLiteral("bloqueado")), "bloqueado");
    const qint64 antes = QDateTime::currentMSecsSinceEpoch();
    Graba();
    const qint64 despues = QDateTime::currentMSecsSinceEpoch();
    ASSERT_FALSE(Prueba(F()).ErrorValidacion()) << guion.Mensajes().join('\n').toStdString();
    EXPECT_TRUE(guion.Mensajes().isEmpty()) << guion.Mensajes().join('\n').toStdString();
    // The other station let go of its lock while this save was running: the save waited for it.
    const QString liberado = otra.Espera(QStringLiteral("liberado"));
    ASSERT_FALSE(liberado.isEmpty());
    const qint64 cuando = liberado.section(u' ', 1).toLongLong();
    EXPECT_GT(cuando, antes);
    EXPECT_LT(cuando, despues);

    consulta.Close();
    const QStringList lineas = Filas("SELECT COUNT(*), MIN(Cantidad), MAX(Cantidad) FROM V_CPTES_MODELO_DET "
                                     "WHERE IdVardelio = 1");
    EXPECT_EQ(lineas, QStringList{QStringLiteral("%1|700001|710000").arg(kMuchas)});
    EXPECT_EQ(Filas("SELECT DETALLE FROM V_CPTES_MODELO_CAB WHERE IdVardelio = 1"), QStringList{Detalle(7)});
    VerificaArchivo();
}

TEST_F(DosEstaciones, UnBloqueoQueSigueTrasElTiempoDeEsperaRechazaElGuardadoEntero) {
    const QString antes = Guardado(kCentro);
    AD().LeeConexion().setCommandTimeout(1);
    PreparaCentro(3, kLineas);
    Estacion otra("RetieneElBloqueo", RutaBase(), {{kRetiene, QStringLiteral("0")}});
    ASSERT_EQ(otra.Espera(QStringLiteral("bloqueado")), "bloqueado");
    // The read template's save waits for the lock where it begins its transaction to check what
    // is stored: one clear refusal per try in the save's error box, not one line per statement.
    // Retry waits again; Abort and Ignore store nothing (a check that did not run is none passed).
    for (const auto& respuestas :
         {std::vector{Respuesta::Abortar}, std::vector{Respuesta::Reintentar, Respuesta::Ignorar}}) {
        guion.Limpia();
        for (const int r : respuestas)
            guion.AgregaRespuesta(r);
        Graba();
        EXPECT_TRUE(Prueba(F()).ErrorValidacion());
        EXPECT_EQ(Filas("SELECT @@TRANCOUNT"), QStringList{"0"});
        const bool ignora = respuestas.back() == Respuesta::Ignorar; // says that nothing was stored
        ASSERT_EQ(guion.Mensajes().size(), qsizetype(respuestas.size() + ignora));
        EXPECT_EQ(guion.Mensajes().last() == "No se grabó nada.", ignora);
        for (const auto& registro : std::vector(guion.Registros().begin(),
                                                guion.Registros().begin() + qsizetype(respuestas.size()))) {
            EXPECT_TRUE(registro.texto.contains("(1222) database is locked")) << registro.texto.toStdString();
            EXPECT_TRUE(registro.titulo.endsWith("ACTUALIZAR DATOS"));
        }
    }
    otra.Mata();
    consulta.Close();
    EXPECT_EQ(Guardado(kCentro), antes);
    VerificaArchivo();
}
#endif

TEST_F(DosEstaciones, DosGuardadosALaVezSeGuardanEnterosOSeRechazanEnteros) {
    struct Caso {
        QString primero, segundo;
    };
    const Caso casos[] = {{kCentro, kCentro},    {kCentro, kRoturas}, {"NUEVA UNO", "NUEVA DOS"},
                          {"NUEVA", "NUEVA"},    {kCentro, kCentro},  {"NUEVA TRES", "NUEVA 4"},
                          {"NUEVA 5", "NUEVA 5"}}; // two rounds
    const QString senal = Base() + QStringLiteral(".senal");
    int version = 0;
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.primero.toStdString() + " / " + caso.segundo.toStdString());
        const QString nombres[] = {caso.primero, caso.segundo};
        const int versiones[] = {++version, ++version};
        const QString antes[] = {Guardado(nombres[0]), Guardado(nombres[1])};
        std::vector<std::unique_ptr<Estacion>> estaciones;
        estaciones.reserve(2);
        for (int i = 0; i < 2; ++i)
            estaciones.push_back(std::make_unique<Estacion>(
                "GuardaALaSenal", Base(),
                QList<QPair<const char*, QString>>{{kNombre, nombres[i]},
                                                   {kVersion, QString::number(versiones[i])}}));
        for (auto& e : estaciones)
            ASSERT_EQ(e->Espera(QStringLiteral("listo")), "listo");
        QFile(senal).open(QIODevice::WriteOnly);
        QString resultados[2];
        for (int i = 0; i < 2; ++i) {
            Estacion& e = *estaciones[size_t(i)];
            resultados[i] = e.Espera(QStringLiteral("grabado"));
            resultados[i] += e.Dichas().filter(QStringLiteral("rechazo")).join(u' ');
        }
        QFile::remove(senal);

        const bool nuevos = caso.primero.startsWith(QLatin1String("NUEVA"));
        const bool mismo = nombres[0] == nombres[1];
        int grabados = 0;
        for (int i = 0; i < 2; ++i) {
            SCOPED_TRACE(estaciones[size_t(i)]->Dichas().join(u'/').left(300).toStdString());
            // One save waits for the other: two new ones take identifiers of their own. Of two
            // saves of one name the later one asks (and the child's No keeps it unsaved).
            if (resultados[i] == QLatin1String("grabado"))
                ++grabados;
            else if (nuevos)
                EXPECT_TRUE(
                    resultados[i].startsWith("rechazo Mientras esta ventana preparaba el modelo nuevo " +
                                             nombres[i] + ", otro puesto grabó"))
                    << resultados[i].toStdString();
            else
                EXPECT_EQ(resultados[i], "rechazo El modelo " + nombres[i] +
                                             " fue modificado en otro puesto después de que esta ventana lo "
                                             "leyó.  ¿Desea reemplazarlo con lo que muestra la ventana?");
        }
        EXPECT_EQ(grabados, mismo ? 1 : 2);
        const QString guardados[] = {Guardado(nombres[0]), Guardado(nombres[1])};
        if (mismo) {
            const int quien = resultados[0] == QLatin1String("grabado") ? 0 : 1;
            EXPECT_EQ(guardados[0], Version(versiones[quien])) << guardados[0].left(300).toStdString();
        } else {
            for (int i = 0; i < 2; ++i)
                EXPECT_EQ(guardados[i],
                          resultados[i] == QLatin1String("grabado") ? Version(versiones[i]) : antes[i])
                    << guardados[i].left(300).toStdString();
        }
        VerificaArchivo();
    }
}

#ifndef MODELOS_PRUEBAS_TSQL
// This station's look-up of its menu entry, once it knows its key, lets another station (a real
// process) anchor a new template meanwhile, for up to 3 s: each takes a key of its own.
struct LecturaDeClaves {
    static inline Estacion* otra = nullptr;
    static inline QString senal;
    static int Traza(unsigned, void*, void* p, void*) {
        const std::unique_ptr<char, decltype(&sqlite3_free)> sql(
            sqlite3_expanded_sql(static_cast<sqlite3_stmt*>(p)), &sqlite3_free); // with its values
        if (const QByteArray t(sql.get()); otra && t.contains("TA_MENU") && t.contains("AJUSTE ROTURAS")) {
            QFile(senal).open(QIODevice::WriteOnly);
            std::exchange(otra, nullptr)->Espera(QStringLiteral("grabado"), 3000);
        }
        return 0;
    }
    static int AlConectar(sqlite3* db, const char**, const sqlite3_api_routines*) {
        return sqlite3_trace_v2(db, SQLITE_TRACE_STMT, &Traza, nullptr);
    }
};

TEST_F(DosEstaciones, DosAnclajesALaVezTomanClavesDistintas) {
    Estacion otra("GuardaALaSenal", RutaBase(), {{kNombre, "ANCLADA"}, {kVersion, "2"}, {kAncla, "1"}});
    ASSERT_EQ(otra.Espera(QStringLiteral("listo")), "listo");
    sqlite3_auto_extension(reinterpret_cast<void (*)()>(&LecturaDeClaves::AlConectar));
    AD().Conecta(false, 3, QString(), true, true);
    LecturaDeClaves::otra = &otra;
    LecturaDeClaves::senal = RutaBase() + ".senal";
    Campo("NOMBRE").setText(kRoturas);
    F().CampoValida(Campo("NOMBRE"));
    F().ChkAnclar.setValue(1);
    Graba();
    otra.Espera(QStringLiteral("grabado"), 20000);
    EXPECT_TRUE(guion.Mensajes().isEmpty()) << guion.Mensajes().join('\n').toStdString();
    EXPECT_EQ(Filas("SELECT CLAVE || ' ' || NOMBRE FROM TA_MENU WHERE TITULO = 'D8021' ORDER BY CLAVE"),
              (QStringList{"D802101 REPOSICION LOCAL CENTRO", "D802102 AJUSTE ROTURAS", "D802103 ANCLADA"}));
}

TEST_F(DosEstaciones, UnGuardadoMatadoAlAzarDejaElModeloAnteriorOElNuevoEntero) {
    const QString original = Guardado(kCentro);
    const QString roturas = Guardado(kRoturas);
    AD().LeeConexion().Close();
    std::mt19937 azar(20261209);
    qint64 tanda = 150; // ms from the start of a save to its commit, the shortest seen
    int enTanda = 0;
    int enConfirmacion = 0;
    for (int vuelta = 0; vuelta < 32; ++vuelta) {
        SCOPED_TRACE(vuelta);
        Estacion hija("GuardaSinFin", RutaBase(), {});
        // Half the kills fall in the batch, half just after the commit began.
        const bool alConfirmar = vuelta % 2 == 0;
        // Some saves run whole first, so that the stored template changes from kill to kill.
        const int enteros = std::uniform_int_distribution<int>(0, 2)(azar);
        for (int i = 0; i < enteros; ++i)
            ASSERT_FALSE(hija.Espera(QStringLiteral("grabado")).isEmpty());
        ASSERT_EQ(hija.Espera(QStringLiteral("empieza")), "empieza");
        QElapsedTimer reloj;
        reloj.start();
        if (alConfirmar) {
            ASSERT_EQ(hija.Espera(QStringLiteral("confirma")), "confirma");
            tanda = std::min(tanda, reloj.elapsed());
            QThread::usleep(std::uniform_int_distribution<unsigned long>(0, 3000)(azar));
        } else {
            QThread::usleep(std::uniform_int_distribution<unsigned long>(
                0, static_cast<unsigned long>(tanda) * 1000)(azar));
        }
        hija.Mata();
        const QStringList dichas = hija.Dichas();
        ASSERT_FALSE(dichas.isEmpty());
        if (dichas.last() == QLatin1String("empieza"))
            ++enTanda;
        else if (dichas.last() == QLatin1String("confirma"))
            ++enConfirmacion;

        AD().Conecta(false, 3, QString(), true, true);
        const QString guardado = Guardado(kCentro);
        EXPECT_TRUE(guardado == original || guardado == Version(1) || guardado == Version(2))
            << dichas.join(u' ').toStdString() << " / " << guardado.left(300).toStdString();
        EXPECT_EQ(Guardado(kRoturas), roturas);
        VerificaArchivo();
        AD().LeeConexion().Close();
    }
    EXPECT_GE(enTanda, 5);
    EXPECT_GE(enConfirmacion, 1);
    std::printf("killed in the batch %d times, after the commit began %d times\n", enTanda, enConfirmacion);
}

#endif
} // namespace
