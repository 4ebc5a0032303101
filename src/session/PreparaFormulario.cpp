/*
 * Dresses the suite's windows. CargaSkin picks a style sheet from a number kept in the INI for
 * each user and database. ConfiguraFormulario sets the icon and the toolbar styles.
 * MuestraBarraEstado fills the status bar with the server, user, database, cash desk and version.
 * It also adds the cash desk to the administration table when that desk has no description.
 * Resources are registered once through AseguraRecursos before the first two functions read them,
 * and most steps run under SiempreSiguiente, so one failing step does not stop the rest.
 */
#include "PreparaFormulario.h"

#include "AccesoDatos.h"
#include "BarraEstado.h"
#include "ErrorSistema.h"
#include "ErroresSqlServer.h"
#include "Globales.h"
#include "InfoMaquina.h"
#include "Interaccion.h"
#include "LectorIni.h"
#include "Regional.h"
#include "Utilidades.h"
#include "VentanaSuite.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QStringList>
#include <functional>

// The skins and the icon are resources of this static library: register them explicitly,
// since nothing else pulls their object file into the program.
static void InicializaRecursosAspecto() {
    Q_INIT_RESOURCE(aspecto);
}

namespace {

const QString kArchivoIni = QStringLiteral("cn000pr.ini");

void AseguraRecursos() {
    // A function-local static is initialised once, thread-safely under C++ rules, so later calls
    // do nothing.
    static const bool registrados = [] {
        InicializaRecursosAspecto();
        return true;
    }();
    (void)registrados;
}

// The cash desk's description in `tabla`: by the code as the session has it and, when that
// finds nothing, by the code as the database stores it (width 4).
QString DescripcionCaja(const QString& tabla) {
    QString descripcion = AD().ObtieneValorTabla(tabla, gCaja, QStringLiteral("Descripcion"),
                                                 QStringLiteral("IdCajas"), 8, QString(), true, true)
                              .toString();
    const QString codigo = UT().RellenaCodigo(gCaja.trimmed(), 4);
    // The second lookup runs only when the first found no text and padding actually changed the
    // code.
    if (descripcion.trimmed().isEmpty() && codigo != gCaja)
        descripcion = AD().ObtieneValorTabla(tabla, codigo, QStringLiteral("Descripcion"),
                                             QStringLiteral("IdCajas"), 8, QString(), true, true)
                          .toString();
    return descripcion;
}

} // namespace

QString CarpetaSkins() {
    return QStringLiteral(":/");
}

// Style 4 is a folder with a "Normal.qss" scheme. Any number other than 1 to 4, including the 0
// that EstiloSkin gives on bad input, picks Office2007.
ArchivoSkin SkinDeEstilo(int estilo) {
    switch (estilo) {
    case 1:
        return {QStringLiteral("Styles/Vista.qss"), {}};
    case 2:
        return {QStringLiteral("Styles/WinXP.Luna.qss"), {}};
    case 3:
        return {QStringLiteral("Styles/WinXP.Royale.qss"), {}};
    case 4:
        return {QStringLiteral("Styles/iTunes"), QStringLiteral("Normal.qss")};
    default:
        return {QStringLiteral("Styles/Office2007.qss"), {}};
    }
}

// Example: "2.5" gives 2, while "40000" or text that ValNumero rejects gives 0, which means the
// default skin.
qint16 EstiloSkin(const QString& valor) {
    double n = 0;
    try {
        n = RedondeoBanquero(ValNumero(valor));
    } catch (const ErrorSistema&) {
        return 0;
    }
    // A value beyond 16 bits would end the program's load: it picks the default skin instead.
    if (n < -32768.0 || n > 32767.0)
        return 0;
    return static_cast<qint16>(n);
}

QString IconoSuite() {
    return QStringLiteral(":/iconos/modelos.png");
}

QString ArchivoIconoSuite() {
    return QStringLiteral("modelos.png");
}

QString VersionPrograma() {
    QString version = QCoreApplication::applicationVersion().trimmed();
    if (version.isEmpty())
        version = QStringLiteral("1.0.0");
    const QStringList partes = version.split(u'.');
    QStringList numeros;
    for (int i = 0; i < 3; ++i)
        numeros << QString::number(static_cast<qint64>(ValNumero(partes.value(i))));
    return numeros.join(u'.');
}

void CargaSkin(VentanaSuite& ventana) {
    AseguraRecursos();
    const QString seccion =
        Maquina().NombreUsuario().toUpper() + u'_' + AD().LeeBaseDatos().toUpper() + QStringLiteral("Styles");
    // The "4" is used when the key is missing, and the section is USER_DATABASEStyles.
    const qint16 estilo = EstiloSkin(Ini().LeeValor(kArchivoIni, seccion, QStringLiteral("Styles"), "4"));
    const ArchivoSkin archivo = SkinDeEstilo(estilo);
    MarcoSkin* skin = ventana.SkinFramework1();
    // A window without a skin framework raises error 438.
    if (!skin)
        throw ErrorSistema(438, QStringLiteral("El objeto no admite esta propiedad o método"),
                           QStringLiteral("CargaSkin"));
    skin->LoadSkin(CarpetaSkins() + archivo.skin, archivo.esquema);
    skin->ApplyWindow(ventana);
    skin->setApplyOptions(skin->ApplyOptions() | 1);
}

void ConfiguraFormulario(VentanaSuite& ventana) {
    AseguraRecursos();
    bool seguir = true;
    // Builds one step per toolbar. The control name is captured by value because the parameter
    // ends with this call. Each step checks seguir when it runs, so the FRMMDI step placed before
    // the toolbar steps decides for all of them.
    auto barra = [&](const QString& control) {
        return [&ventana, &seguir, control] {
            if (seguir && !ventana.AsignaStyleBar(control, gFlatToolbars))
                throw ErrorSistema(438, QStringLiteral("El objeto no admite esta propiedad o método"),
                                   QStringLiteral("ConfiguraFormulario"));
        };
    };
    EjecutaPasos({
                     [&] { ventana.setIcon(QFileInfo::exists(IconoSuite()) ? IconoSuite() : QString()); },
                     [&] {
                         // Falls back to the icon file in the working folder. If that file is
                         // missing too, error 53 is raised and only this step is skipped.
                         if (!ventana.Icon().isEmpty())
                             return;
                         if (!QFileInfo::exists(ArchivoIconoSuite()))
                             throw ErrorSistema(53, QStringLiteral("No se ha encontrado el archivo"),
                                                QStringLiteral("ConfiguraFormulario"));
                         ventana.setIcon(ArchivoIconoSuite());
                     },
                     [&] {
                         // An MDI frame gets neither toolbar styles nor processEvents.
                         seguir = ventana.TipoVentana().compare(QStringLiteral("FRMMDI"),
                                                                Qt::CaseInsensitive) != 0;
                     },
                     barra(QStringLiteral("UtilVox1")),
                     barra(QStringLiteral("TBarRep1")),
                     barra(QStringLiteral("Util0011")),
                     [&] {
                         if (seguir)
                             QCoreApplication::processEvents();
                     },
                 },
                 SiempreSiguiente);
}

void MuestraBarraEstado(BarraEstado& barra, const QString& mensaje) {
    bool lleno = false;
    EjecutaPasos({
                     [&] { barra.Panels("MENSAJE").setText(mensaje); },
                     [&] { lleno = !barra.Panels("SERVER").Text().isEmpty(); },
                 },
                 SiempreSiguiente);
    // A filled SERVER panel means the bar was set up earlier, so only the message is updated.
    if (lleno)
        return;
    QString descripcion;
    // A right the login lacks on the cash desks is told, not passed over: the session's cash desk
    // goes without its description.
    QString negado;
    // Keeps the first "permission denied" description and rethrows, so EjecutaPasos still treats
    // the step as failed and moves on.
    const auto enCajas = [&negado](const std::function<void()>& paso) {
        return [&negado, paso] {
            try {
                paso();
            } catch (const ErrorSistema& e) {
                if (e.Numero() == sqlserver::kPermisoDenegado && negado.isEmpty())
                    negado = e.Descripcion();
                throw;
            }
        };
    };
    EjecutaPasos(
        {
            [&] { barra.Panels("SERVER").setText(QStringLiteral("Srv: ") + AD().LeeServidor()); },
            [&] { barra.Panels("USUARIO").setText(QStringLiteral("Uid: ") + AD().LeeUsuario()); },
            [&] { barra.Panels("BASEDEDATOS").setText(QStringLiteral("Db: ") + AD().LeeBaseDatos()); },
            [&] { barra.Panels("BASEDEDATOS").setToolTipText(QStringLiteral("Db: ") + AD().LeeBaseDatos()); },
            [&] {
                if (gCaja.isEmpty())
                    gCaja = QStringLiteral("1");
            },
            enCajas([&] { descripcion = DescripcionCaja(QStringLiteral("@Admin_V_TA_Cajas")); }),
            enCajas([&] {
                if (!descripcion.trimmed().isEmpty())
                    return;
                // A failed rights check skips the INSERT. The cash desk then shows with no
                // description.
                AD().ExigeDerechosAdministracion(QStringLiteral("V_TA_Cajas"), {QStringLiteral("INSERT")});
                const QString codigo = UT().RellenaCodigo(gCaja.trimmed(), 4);
                AD().EjecutaSQL(
                    QStringLiteral("INSERT INTO @Admin_V_TA_Cajas (IDCAJAS,DESCRIPCION) VALUES(") +
                    AD().FormateaValorSQL(codigo, QStringLiteral("'")) + u',' +
                    AD().FormateaValorSQL(QStringLiteral("CAJA ") + gCaja, QStringLiteral("'")) + u')');
            }),
            [&] {
                // Reads the description again after a possible insert, this time from V_TA_Cajas.
                barra.Panels("CAJA").setText(gCaja + u' ' + DescripcionCaja(QStringLiteral("V_TA_Cajas")));
            },
            [&] { barra.Panels("VERSION").setText(QStringLiteral("V.") + VersionPrograma()); },
            [&] { barra.Panels("SERVER").setToolTipText(barra.Panels("SERVER").Text()); },
            [&] { barra.Panels("USUARIO").setToolTipText(barra.Panels("USUARIO").Text()); },
            [&] { barra.Panels("CAJA").setToolTipText(barra.Panels("CAJA").Text()); },
        },
        SiempreSiguiente);
    // Told once, after all the panels are filled.
    if (!negado.isEmpty())
        interaccion().MsgBox(negado + QStringLiteral("\r\nLa caja %1 no se agregó.").arg(gCaja),
                             Estilo::SoloAceptar | Estilo::Exclamacion,
                             QGuiApplication::applicationDisplayName());
}
