/*
 * Anchors a template as an entry in the menu group "D8021", or removes that entry, and keeps the
 * logged user's right to the menu entry. The work comes as two lists of closures that the caller
 * runs in order. The Lecturas steps check rights and read the state into hayHijos_, numero_ and
 * clave_, and the Escrituras steps act on those members, so all of Lecturas must run before
 * Escrituras on the same object. In a removal, the third write step sets grupoVacio_, and the
 * fourth step reads it.
 */
#include "AnclajeMenu.h"

#include "AccesoDatos.h"
#include "Globales.h"
#include "Registros.h"

#include <QStringList>
#include <algorithm>

namespace {

// This is the group's key; a child's key is this followed by its number, at least two digits wide.
const QString kGrupo = QStringLiteral("D8021");

// A text placed between apostrophes in a statement: its own apostrophes doubled, so that no
// user or template name can end the literal.
QString EnComillas(const QString& texto) {
    return QString(texto).replace(QLatin1Char('\''), QStringLiteral("''"));
}

// The number of a child's key: what follows "D8021", read as its leading digits (0 when none).
qint64 NumeroClave(const QString& clave) {
    // A three-character key has no number. Otherwise the number is read after the fifth character:
    // "D802107" gives 7, "D8021100" gives 100 and "D8021AB" gives 0. Reading stops once the value
    // passes 100000000, which keeps it far inside qint64.
    if (clave.size() == 3)
        return 0;
    const QString resto = clave.mid(5).trimmed();
    qint64 n = 0;
    for (QChar c : resto) {
        if (!c.isDigit() || n > 100000000)
            break;
        n = n * 10 + c.digitValue();
    }
    return n;
}

// The logged user's right to the menu entry `clave`, added when missing.
void OtorgaTarea(const QString& clave) {
    const QString usuario = EnComillas(gUsuarioLogeado);
    // The escaped name goes in the condition's text, while the look-up value is the name as
    // logged.
    const bool tiene = AD().ExisteRegistro(
        QStringLiteral("TA_TAREAS"), gUsuarioLogeado, QStringLiteral("USUARIO"), nullptr, 8,
        QStringLiteral("USUARIO = '") + usuario + QStringLiteral("' AND SISTEMA = 'CN000PR' AND TAREA = '") +
            clave + QStringLiteral("'"));
    // The right is inserted only when it is missing, so granting the same key twice writes only
    // one row.
    if (!tiene)
        AD().EjecutaSQL(AnclajeMenu::SentenciaDerechoMenu(gUsuarioLogeado, clave));
}

} // namespace

AnclajeMenu::AnclajeMenu(const QString& nombre, bool ancla)
    : nombre_(nombre), nombreSql_(EnComillas(nombre)), ancla_(ancla) {}

QString AnclajeMenu::ProcesoModelo(const QString& nombre) {
    // For the name "Ajuste" this gives "shell:V_MV_STOCK @PARAMETROADICIONAL= MODELO_Ajuste".
    return QStringLiteral("shell:V_MV_STOCK @PARAMETROADICIONAL= MODELO_") + nombre;
}

QString AnclajeMenu::TituloGrupoModelos() {
    return QStringLiteral("Cargar desde modelos");
}

QString AnclajeMenu::SentenciaGrupoMenu() {
    // The group row goes under the parent "D80", and only when no row holds the key "D8021".
    return QStringLiteral("if not exists(select * from ta_menu where clave = 'D8021') INSERT INTO TA_MENU "
                          "(MENU,TITULO,CLAVE,NOMBRE,IMAGEN,PROCESO,HABILITADO) ") +
           QStringLiteral(" VALUES(") + QStringLiteral("'KOLM',") + QStringLiteral("'D80',") +
           QStringLiteral("'D8021' ,") + QStringLiteral("'") + TituloGrupoModelos() + QStringLiteral("',") +
           QStringLiteral("'Stock',") + QStringLiteral("'',") + QStringLiteral("1)");
}

QString AnclajeMenu::SentenciaEntradaMenu(const QString& clave, const QString& nombre) {
    // A child stores its parent's key in TITULO. This is why the reads and deletes look for
    // children with TITULO = 'D8021'.
    return QStringLiteral("INSERT INTO TA_MENU (MENU,TITULO,CLAVE,NOMBRE,IMAGEN,PROCESO,HABILITADO) ") +
           QStringLiteral(" VALUES(") + QStringLiteral("'KOLM',") + QStringLiteral("'D8021',") +
           QStringLiteral("'") + clave + QStringLiteral("',") + QStringLiteral("'") + EnComillas(nombre) +
           QStringLiteral("',") + QStringLiteral("'Stock','") + EnComillas(ProcesoModelo(nombre)) +
           QStringLiteral("',") + QStringLiteral("1)");
}

QString AnclajeMenu::SentenciaDerechoMenu(const QString& usuario, const QString& clave) {
    return QStringLiteral("INSERT INTO TA_TAREAS (USUARIO,SISTEMA,TAREA) VALUES ('") + EnComillas(usuario) +
           QStringLiteral("','CN000PR','") + clave + QStringLiteral("')");
}

AnclajeMenu::Pasos AnclajeMenu::Lecturas() {
    // The steps run in this order: the right to read TA_MENU, the next number, the template's
    // existing key, and then the rights that the chosen writes will need.
    return {
        [] { AD().ExigeDerechosSesion(QStringLiteral("TA_MENU"), {QStringLiteral("SELECT")}); },
        [this] {
            // The next number follows the highest one in use: past 99 children the keys no longer
            // sort by number, and a key is never given twice. Read under the save's lock, it is
            // this save's until its commit.
            hayHijos_ = false;
            numero_ = 1;
            // When not anchoring, only clave_ matters: a removal takes no number.
            if (!ancla_)
                return;
            Registros rs;
            AD().ObtieneRecordset(
                QStringLiteral("SELECT CLAVE FROM TA_MENU WHERE   titulo ='D8021' ORDER BY CLAVE"), rs);
            qint64 mayor = 0;
            for (; !rs.Eof(); rs.MoveNext()) {
                hayHijos_ = true;
                // Any child at all makes hayHijos_ true. For the children D802101 and D802107, the
                // highest number is 7 and numero_ becomes 8.
                mayor = std::max(mayor, NumeroClave(rs.Fields(0).toString()));
            }
            AD().CierraRecordset(rs);
            numero_ = mayor + 1;
        },
        [this] {
            Registros rs;
            AD().ObtieneRecordset(
                QStringLiteral("SELECT CLAVE FROM TA_MENU WHERE TITULO = 'D8021' AND NOMBRE = '") +
                    nombreSql_ + QStringLiteral("'"),
                rs);
            // An empty clave_ means the name has no entry. That choice decides between an update
            // and an insert, and between a delete and nothing.
            clave_ = rs.Eof() ? QString() : rs.Fields(0).toString().trimmed();
            AD().CierraRecordset(rs);
        },
        [this] {
            const bool existe = !clave_.isEmpty();
            QStringList menu;
            QStringList tareas;
            // INSERT and the TA_TAREAS rights are needed when the group row or the template's
            // entry may be inserted, and UPDATE only when the entry exists. A removal needs DELETE
            // only when there is an entry to remove.
            if (ancla_) {
                if (!hayHijos_ || !existe)
                    menu << QStringLiteral("INSERT");
                if (existe)
                    menu << QStringLiteral("UPDATE");
                if (!hayHijos_ || !existe)
                    tareas << QStringLiteral("SELECT") << QStringLiteral("INSERT");
            } else if (existe) {
                menu << QStringLiteral("DELETE");
                tareas << QStringLiteral("SELECT") << QStringLiteral("DELETE");
            }
            AD().ExigeDerechosSesion(QStringLiteral("TA_MENU"), menu);
            AD().ExigeDerechosSesion(QStringLiteral("TA_TAREAS"), tareas);
        },
    };
}

AnclajeMenu::Pasos AnclajeMenu::Escrituras() {
    // The group row and the user's right to it are written only when no child was found. Then the
    // entry is updated or inserted, and a new key gets its right.
    if (ancla_)
        return {
            [this] {
                if (!hayHijos_)
                    AD().EjecutaSQL(SentenciaGrupoMenu());
            },
            [this] {
                if (!hayHijos_)
                    OtorgaTarea(kGrupo);
            },
            [this] {
                if (!clave_.isEmpty())
                    AD().EjecutaSQL(QStringLiteral("UPDATE TA_MENU SET PROCESO = '") +
                                    EnComillas(ProcesoModelo(nombre_)) +
                                    QStringLiteral("' WHERE TITULO = 'D8021' AND NOMBRE = '") + nombreSql_ +
                                    QStringLiteral("'"));
                else
                    AD().EjecutaSQL(SentenciaEntradaMenu(
                        kGrupo + QStringLiteral("%1").arg(numero_, 2, 10, QLatin1Char('0')), nombre_));
            },
            [this] {
                if (clave_.isEmpty())
                    OtorgaTarea(kGrupo + QStringLiteral("%1").arg(numero_, 2, 10, QLatin1Char('0')));
            },
        };
    // No entry, nothing to remove: neither the template's nor the group's rows are touched.
    return {
        [this] {
            if (!clave_.isEmpty())
                AD().EjecutaSQL(QStringLiteral("DELETE TA_MENU WHERE TITULO = 'D8021' AND NOMBRE = '") +
                                nombreSql_ + QStringLiteral("'"));
        },
        [this] {
            if (!clave_.isEmpty())
                AD().EjecutaSQL(QStringLiteral("DELETE TA_TAREAS WHERE TAREA = '") + EnComillas(clave_) +
                                QStringLiteral("'"));
        },
        [this] {
            grupoVacio_ = false;
            if (clave_.isEmpty())
                return;
            // This step runs after the entry's delete. If no child remains, the group row is
            // removed, and grupoVacio_ tells the next step to remove the group's rights.
            Registros rs;
            AD().ObtieneRecordset(QStringLiteral("SELECT CLAVE FROM TA_MENU WHERE TITULO = 'D8021'"), rs);
            const bool vacio = rs.Eof();
            AD().CierraRecordset(rs);
            if (vacio)
                AD().EjecutaSQL(QStringLiteral("DELETE TA_MENU WHERE CLAVE = 'D8021'"));
            grupoVacio_ = vacio;
        },
        [this] {
            if (grupoVacio_)
                AD().EjecutaSQL(QStringLiteral("DELETE TA_TAREAS WHERE TAREA = 'D8021'"));
        },
    };
}
