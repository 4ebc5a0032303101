/*
 * Brings the system up at start-up. InicializaSistema runs ordered lists of lambdas through
 * EjecutaPasos, and ReportaInicio decides what a failure does: error 5 skips the step, and any
 * other error ends that list. The session text comes from the given command line, from the process
 * arguments, or from this machine and user's INI section. LeeClave pulls the @keys out of that
 * text, and they fill AD() before it connects. A failed connection is reported by AvisaSinConexion
 * and ends the program with FinPrograma{1}. ObtieneBaseEstadisticas then sets gTimeOut, which the
 * later steps apply to the connection.
 */
#include "Inicio.h"

#include "Acceso.h"
#include "AccesoDatos.h"
#include "AuxInicio.h"
#include "CargaConfiguracion.h"
#include "Configuracion.h"
#include "DefinicionesConsulta.h"
#include "ErrorSistema.h"
#include "ErroresSqlServer.h"
#include "Globales.h"
#include "InfoMaquina.h"
#include "LectorIni.h"
#include "Regional.h"
#include "Utilidades.h"
#include "VentanaConsulta.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QStringList>
#include <cstdio>

namespace {

const QString kArchivoIni = QStringLiteral("CN000pr.INI");
const QString kBaseEstadisticas = QStringLiteral("CV_ESTADISTICAS");
// Built-in words of the INI's default session and the statistics database's password.
const QString kUsuarioIni = QStringLiteral("sa");
const QString kPasswordIni = QStringLiteral("sa");
const QString kPasswordEstadisticas = QStringLiteral("Estadisticas#15");

// The command timeout used whenever the statistics database gives none, or gives 0.
constexpr qint16 kTimeOutDefecto = 360;
constexpr int kIsolacionLecturaSinConfirmar = 256;

// CInt of the suite: rounds half to even; out of range is an overflow (error 6).
qint16 AEntero16(double valor) {
    const double r = RedondeoBanquero(valor);
    if (r < -32768.0 || r > 32767.0)
        throw ErrorSistema(6, QStringLiteral("Desbordamiento"), QStringLiteral("ObtieneBaseEstadisticas"));
    return static_cast<qint16>(r);
}

} // namespace

// Drops everything up to and including the first '/', then everything from the first ':'.
// "tcp/host:1433" gives "host", and a name with neither character comes back unchanged.
QString ObtieneServidor(const QString& servidor) {
    QString resultado = servidor;
    const qsizetype barra = resultado.indexOf(u'/');
    if (barra >= 0)
        resultado = resultado.mid(barra + 1);
    const qsizetype dosPuntos = resultado.indexOf(u':');
    if (dosPuntos >= 0)
        resultado = resultado.left(dosPuntos);
    return resultado;
}

// Splits the text at ';' and trims each item. The key must start the item, in any case, and must
// be followed by '=' after any blanks. The first item that matches wins, and its value is the rest
// with '=' removed, trimmed. Example: "@Server= db1; @DbName=ventas" with "@DbName" gives
// "ventas". When no item matches, siFalta is returned.
QString LeeClave(const QString& lineaComando, const QString& clave, const QString& siFalta) {
    const QStringList items = lineaComando.split(u';');
    for (const QString& item : items) {
        const QString texto = item.trimmed();
        if (!texto.startsWith(clave, Qt::CaseInsensitive))
            continue;
        const QString resto = texto.mid(clave.size());
        if (!resto.trimmed().startsWith(u'='))
            continue; // "@Usuario" is not the start of "@UsuarioLogeado"
        return UT().QuitaCaracter(resto, QStringLiteral("=")).trimmed();
    }
    return siFalta;
}

// Takes the arguments after the program's own path and joins them with spaces, so a session
// written as several words reads as one text.
QString LineaComandoProceso() {
    const QStringList argumentos = QCoreApplication::arguments();
    return argumentos.mid(1).join(u' ');
}

// Joins the upper-cased machine and user names with '|' and keeps the first 50 characters when the
// trimmed text is longer than 50.
QString SeccionIni() {
    QString seccion = Maquina().NombreMaquina().toUpper() + u'|' + Maquina().NombreUsuario().toUpper();
    if (seccion.trimmed().size() > 50)
        seccion = seccion.left(50);
    return seccion;
}

// Builds a session text in the same @key form that LeeClave reads, from the machine|user section
// with "BaseDeDatos" appended. The user and password are stored encoded, so their built-in
// defaults are passed through CodificaTexto before DecodificaTexto is applied. Every value has '|'
// removed.
QString SesionDesdeIni() {
    const QString seccion = Maquina().NombreMaquina().toUpper() + u'|' + Maquina().NombreUsuario().toUpper() +
                            QStringLiteral("BaseDeDatos");
    const QString barra = QStringLiteral("|");
    QString servidor = Ini().LeeValor(kArchivoIni, seccion, QStringLiteral("Servidor"), {});
    QString base = Ini().LeeValor(kArchivoIni, seccion, QStringLiteral("DbName"), {});
    QString usuario = UT().DecodificaTexto(
        Ini().LeeValor(kArchivoIni, seccion, QStringLiteral("Usuario"), UT().CodificaTexto(kUsuarioIni)));
    QString password = UT().DecodificaTexto(Ini().LeeValor(
        kArchivoIni, seccion, QStringLiteral("UserPassWord"), UT().CodificaTexto(kPasswordIni)));
    servidor = UT().QuitaCaracter(servidor, barra);
    base = UT().QuitaCaracter(base, barra);
    usuario = UT().QuitaCaracter(usuario, barra);
    password = UT().QuitaCaracter(password, barra);
    return QStringLiteral("@server=") + servidor + QStringLiteral("; @dbname= ") + base +
           QStringLiteral("; @usuario= ") + usuario + QStringLiteral("; @Password= ") + password +
           QStringLiteral("; @ParametroAdicional=; @Caja=1;kolm@");
}

namespace {

// Error 5 (invalid call or argument) skips the step; any other leaves start-up silently.
int ReportaInicio(const ErrorSistema& e) {
    return e.Numero() == 5 ? Respuesta::Ignorar : Respuesta::Abortar;
}

QString CarpetaPrograma() {
    return UT().NormalizaRuta(QCoreApplication::applicationDirPath());
}

// Start-up cannot go on: the person and standard error are told the same.
void AvisaFinInicio(const QString& texto, const QString& detalle) {
    const QString linea = detalle.isEmpty() ? texto : texto + u' ' + detalle;
    fprintf(stderr, "%s\n", qPrintable(linea));
    fflush(stderr);
    interaccion().MsgBox(detalle.isEmpty() ? texto : texto + QStringLiteral("\n\n") + detalle,
                         Estilo::SoloAceptar | Estilo::Critico, QGuiApplication::applicationDisplayName());
}

// The session yields no connection: say why, without the password. What the connection data
// give (MODELOS_DATO_CONEXION) is named with where it came from; a database the server does not
// have is the session's unless the failure came from the data.
void AvisaSinConexion(const QString& motivo, long numero) {
    const AccesoDatos& ad = AD();
    if (ad.FalloDatoConexion()) {
        const QString de = QStringLiteral(": la nombra ADMIN= en MODELOS_DATO_CONEXION.");
        // A missing database is named as the administration one only when its name is known;
        // otherwise the general text is shown with the reason.
        const QString base = ad.BaseAdministracion();
        if (numero == sqlserver::kBaseInexistente && !base.isEmpty())
            AvisaFinInicio(QStringLiteral("No existe la base de administración \"%1\" en el servidor \"%2\"")
                                   .arg(base, ad.LeeServidor()) +
                               de,
                           {});
        else if (numero == sqlserver::kSinAccesoBase)
            AvisaFinInicio(
                QStringLiteral("El usuario \"%1\" no tiene acceso a la base de administración \"%2\" "
                               "del servidor \"%3\"")
                        .arg(ad.LeeUsuario(), base, ad.LeeServidor()) +
                    de,
                {});
        else
            AvisaFinInicio(QStringLiteral("Los datos de conexión de MODELOS_DATO_CONEXION no sirven."),
                           OcultaClaves(motivo.simplified()));
        return;
    }
    // A DSN names the server itself: the session's is not the one asked (the data put it first).
    const QString dsn = ad.LeeDatoConexionSinAdministracion().section(u';', 0, 0).trimmed();
    if (dsn.startsWith(QLatin1StringView("DSN="), Qt::CaseInsensitive)) {
        AvisaFinInicio(QStringLiteral("No se pudo conectar con la base de datos \"%1\" por %2, que nombra "
                                      "MODELOS_DATO_CONEXION.")
                           .arg(ad.LeeBaseDatos(), dsn),
                       OcultaClaves(motivo.simplified()));
        return;
    }
    // The plain case names the session's database and server. Only the reason passes through
    // OcultaClaves.
    AvisaFinInicio(QStringLiteral("No se pudo conectar con la base de datos \"%1\" del servidor \"%2\".")
                       .arg(ad.LeeBaseDatos(), ad.LeeServidor()),
                   OcultaClaves(motivo.simplified()));
}

} // namespace

// The regex keeps "pwd=" or "password=", with an optional '@', when it follows the start of the
// text, a ';' or a blank. It replaces the value, either braced with }} escapes or running up to
// the next ';', with ****. Example: "Server=x;Pwd=abc;Db=y" gives "Server=x;Pwd=****;Db=y".
QString OcultaClaves(const QString& texto) {
    // Only where a password stands as the password: paths and names that hold its letters stay.
    static const QRegularExpression clave(
        QStringLiteral(R"(((?:^|[;\s])@?(?:pwd|password)\s*=\s*)(\{(?:[^}]|\}\})*\}|[^;]+))"),
        QRegularExpression::CaseInsensitiveOption);
    QString r = texto;
    r.replace(clave, QStringLiteral("\\1****"));
    return r;
}

// The embedded database file in the program's folder, used when the session names neither a server
// nor a user.
QString RutaBaseDefecto() {
    return CarpetaPrograma() + QStringLiteral("modelos.db");
}

// NOLINTNEXTLINE(readability-function-size): the system's start-up steps, run in order by EjecutaPasos.
void InicializaSistema(bool usarIni, const QString& lineaComando, QString& cadenaConexion,
                       qint32 opcionConexion) {
    QString carpeta;
    QString texto;
    // First stage: the folder, the help file, the colours, the session text and the INI section.
    // gSeccionIni must be set before the toolbar setting is read from it.
    const bool completo = EjecutaPasos(
        {
            [&] { carpeta = CarpetaPrograma(); },
            [&] { gArchivoAyuda = carpeta + QStringLiteral("htmlhelp/modelos.chm"); },
            [&] {
                gColorLetra = 0;
                gColorFondo = 16777215;
            },
            [&] { texto = lineaComando.isEmpty() ? LineaComandoProceso() : lineaComando; },
            [&] {
                // The INI session is read only when no text came from the caller or the arguments,
                // and only if usarIni allows it.
                if (texto.trimmed().isEmpty() && usarIni)
                    texto = SesionDesdeIni();
            },
            [&] { gSeccionIni = SeccionIni(); },
            [&] { gFlatToolbars = ValNumero(Ini().LeeValor(kArchivoIni, gSeccionIni, "FlatToolbars", "1")); },
        },
        ReportaInicio);
    if (!completo)
        return;

    // A connection that is already open is kept, and the code goes straight to the database stage.
    if (!AD().EstaConectado()) {
        QString servidor, base, usuario, password, motivo;
        long numero = 0;
        const bool conectado = EjecutaPasos(
            {
                [&] {
                    // "@Caja" defaults to "1". The '=' check in LeeClave keeps "@Usuario" from
                    // matching "@UsuarioLogeado".
                    gParametroAdicional = LeeClave(texto, QStringLiteral("@ParametroAdicional"));
                    gMenu = LeeClave(texto, QStringLiteral("@Menu"));
                    servidor = LeeClave(texto, QStringLiteral("@Server"));
                    base = LeeClave(texto, QStringLiteral("@DbName"));
                    usuario = LeeClave(texto, QStringLiteral("@Usuario"));
                    password = LeeClave(texto, QStringLiteral("@Password"));
                    gUsuarioLogeado = LeeClave(texto, QStringLiteral("@UsuarioLogeado"));
                    gCaja = LeeClave(texto, QStringLiteral("@Caja"), QStringLiteral("1"));
                },
                [&] {
                    // A server starting with '#' loses the '#'. If the caller gave no connection
                    // string, an Oracle OLE DB one is built from the base, user and password; a
                    // given string is kept as it is.
                    if (!servidor.startsWith(u'#'))
                        return;
                    servidor.remove(0, 1);
                    if (cadenaConexion.isEmpty())
                        cadenaConexion = QStringLiteral("Provider=OraOLEDB.Oracle.1;Data Source=") + base +
                                         QStringLiteral(";User Id=") + usuario +
                                         QStringLiteral(";Password=") + password + u';';
                },
                [&] {
                    // Worked out from the raw session values before anything is assigned, and then
                    // passed to Conecta.
                    const bool faltanDatos = servidor.trimmed().isEmpty() || usuario.trimmed().isEmpty();
                    AD().AsignaUsuario(usuario);
                    AD().AsignaBaseDatos(base);
                    AD().AsignaPassword(password);
                    AD().AsignaServidor(ObtieneServidor(servidor));
                    // Without server and user, the embedded database of this desk.
                    if (servidor.trimmed().isEmpty() && usuario.trimmed().isEmpty()) {
                        AD().AsignaServidor(QStringLiteral("sqlite"));
                        if (base.trimmed().isEmpty())
                            AD().AsignaBaseDatos(RutaBaseDefecto());
                    }
                    // A site's server: what its connection needs besides the session's items (the
                    // administration database, a driver, a port), from the environment.
                    if (AD().LeeServidor().compare(QLatin1StringView("sqlite"), Qt::CaseInsensitive) != 0)
                        AD().AsignaDatoConexion(qEnvironmentVariable("MODELOS_DATO_CONEXION"));
                    // The error is caught so its description and number can feed the notice. Not
                    // being connected afterwards ends the program with exit code 1; it is not
                    // treated as a failed step.
                    try {
                        AD().Conecta(faltanDatos, opcionConexion, cadenaConexion, true, true);
                    } catch (const ErrorSistema& e) {
                        motivo = e.Descripcion();
                        numero = e.Numero();
                    }
                    if (!AD().EstaConectado()) {
                        AvisaSinConexion(motivo, numero);
                        throw FinPrograma{1};
                    }
                },
                [&] { ObtieneBaseEstadisticas(); },
                [&] { gUsuarioLogeado = AD().LeeUsuario(); },
                [&] { AD().LeeConexion().setCommandTimeout(gTimeOut); },
                [&] { AD().LeeConexion().setIsolationLevel(kIsolacionLecturaSinConfirmar); },
            },
            ReportaInicio);
        if (!conectado)
            return;
    }

    // Without a database name, only the entry is registered. The search and configuration steps
    // are skipped.
    if (AD().LeeBaseDatos().isEmpty()) {
        EjecutaPasos({[] { RegistraIngreso(QString()); }}, ReportaInicio);
        return;
    }
    EjecutaPasos({
                     [&] { Aux().CarpetaPrograma(carpeta); },
                     [&] { AD().LeeConexion().setDefaultDatabase(AD().LeeBaseDatos()); },
                     [&] {
                         VC().setCadenaConexion(AD().LeeCadenaConexion());
                         VC().setOpcion(true);
                         VC().setArchivoConsultas(carpeta + QStringLiteral("consultas.cvn"));
                     },
                     [&] {
                         // A failed write of the default search definitions does not stop start-up.
                         EjecutaPasos({[&] {
                                          if (!ExisteArchivoConsultas())
                                              CreaConsultasDefault();
                                      }},
                                      SiempreSiguiente);
                     },
                     [&] { CargaConfiguracion(carpeta); },
                     [&] { RegistraIngreso(QString()); },
                 },
                 ReportaInicio);
}

// gTimeOut gets the default first, so it holds a value whatever fails. Every step runs under
// SiempreSiguiente, so one failure does not stop the others. The statistics database is reached on
// the main server with its own fixed login.
void ObtieneBaseEstadisticas() {
    gTimeOut = kTimeOutDefecto;
    AccesoDatos& est = gBaseEstadisticas();
    EjecutaPasos({
                     [&] {
                         if (est.EstaConectado())
                             est.LeeConexion().Close();
                     },
                     // It reads no administration table: its login need not enter that database.
                     [&] { est.AsignaDatoConexion(AD().LeeDatoConexionSinAdministracion()); },
                     [&] { est.AsignaServidor(AD().LeeServidor()); },
                     [&] { est.AsignaBaseDatos(kBaseEstadisticas); },
                     [&] { est.AsignaUsuario(kBaseEstadisticas); },
                     [&] { est.AsignaPassword(kPasswordEstadisticas); },
                     [&] { est.Conecta(false, 3, QString(), true, false); },
                 },
                 SiempreSiguiente);
    if (est.EstaConectado()) {
        EjecutaPasos({
                         [&] { est.LeeConexion().setDefaultDatabase(kBaseEstadisticas); },
                         [&] {
                             QString aux;
                             // The configured value is rounded by AEntero16: "12.5" gives 12. A
                             // value too large throws error 6, the step is skipped, and gTimeOut
                             // keeps 360.
                             gTimeOut = AEntero16(ValNumero(CfgCV(QStringLiteral("TimeOut"), aux)));
                         },
                         [&] {
                             if (gTimeOut == 0)
                                 GrabaCfgCV(QStringLiteral("TimeOut"), 0, QString(), false,
                                            QStringLiteral("BaseDeDatos"), true);
                         },
                     },
                     SiempreSiguiente);
    }
    // A zero never reaches the connection; for example, a configured "0" ends up as 360.
    if (gTimeOut == 0)
        gTimeOut = kTimeOutDefecto;
}
