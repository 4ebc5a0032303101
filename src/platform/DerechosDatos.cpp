// The login's rights on a server: which "@ADMIN_" tables the administration database holds, what
// the catalog says the login lacks there and on the session's tables the program uses, and a
// refusal for a right told in the program's words.

#include "AccesoDatos.h"

#include "AccesoDatosInterno.h"
#include "TraductorSql.h"

#include <QRegularExpression>
#include <utility>

using namespace ad;

namespace {

// The server says the object's name does not exist: SQL Server by its number, Babelfish (which
// gives one number to this and to a refused right) in its words.
bool NoExiste(const ErrorBD& e) {
    return e.NativeError == sqlserver::kTablaInexistente ||
           e.Description.contains(QLatin1StringView("does not exist"), Qt::CaseInsensitive);
}

// The "@ADMIN_" tables the program names, resolved when a connection opens.
const QStringList kTablasAdministracion = {
    QStringLiteral("V_TA_Deposito"), QStringLiteral("V_TA_DEPOSITO_MM"), QStringLiteral("V_TA_Cajas"),
    QStringLiteral("MV_ASIENTOS"), QStringLiteral("MV_ASIENTOSCCOSTO")};
// The session's tables a posting, a numbering or a template's menu entry uses, resolved with them.
const QStringList kTablasSesion = {QStringLiteral("V_MV_STOCK"),        QStringLiteral("V_TA_CPTE"),
                                   QStringLiteral("V_MV_CTROL_CPTE"),   QStringLiteral("MV_ASIENTOS"),
                                   QStringLiteral("MV_ASIENTOSCCOSTO"), QStringLiteral("TA_MENU"),
                                   QStringLiteral("TA_TAREAS")};
// The rights the program uses on them, in the order the words of a refusal name the first lacking.
const QStringList kDerechos = {QStringLiteral("SELECT"), QStringLiteral("INSERT"), QStringLiteral("UPDATE"),
                               QStringLiteral("DELETE")};

// A right known refused is asked again before it is told, but not more often than this: a
// refusal repeated line after line costs one reading.
constexpr std::chrono::seconds kVigenciaDerechos{5};

} // namespace

std::chrono::steady_clock::time_point AccesoDatos::Impl::AhoraDerechos() const {
    return relojDerechos ? relojDerechos() : std::chrono::steady_clock::now();
}

void EstableceRelojDerechos(AccesoDatos& ad, std::function<std::chrono::steady_clock::time_point()> reloj) {
    AccesoDatos::Impl::De(ad).relojDerechos = std::move(reloj);
}

AccesoDatos::Impl::TablaAdministracion AccesoDatos::Impl::ConoceAdministracion(const QString& tabla) {
    auto it = tablasAdmin.constFind(tabla.toUpper());
    if (it != tablasAdmin.cend())
        return *it;
    // Inside a transaction a refused probe would end it (Babelfish always, SQL Server under
    // XACT_ABORT): a name first met there is asked on a connection of the layer's own.
    const bool enTransaccion = Profundidad(0) > 0;
    std::unique_ptr<Motor> propia;
    std::optional<Fallas> falla;
    try {
        if (enTransaccion) {
            QString cadena = yo.cadena_; // already told ClientCharset where FreeTDS needs it
            propia = AbreOdbc(cadena, yo.conexion_.tiempoEspera_, yo.conexion_.aislamiento_);
        }
        ResuelveAdministracion({tabla}, propia ? *propia : *motor);
    } catch (const Fallas& f) {
        falla = f;
    }
    it = tablasAdmin.constFind(tabla.toUpper());
    if (it != tablasAdmin.cend())
        return *it;
    // Unanswered: the statement goes to the administration database, as it names it, and the
    // server tells what it finds there; asked again next time. Not inside a transaction, which a
    // refusal there could end.
    if (!enTransaccion)
        return {true, {}};
    const QString motivo =
        falla && !falla->lista.empty() ? falla->lista.front().Description : QStringLiteral("sin respuesta");
    Falla(sqlserver::kServidorNoDisponible,
          QStringLiteral("No se ejecutó la sentencia que nombra la tabla %1: dentro de una transacción "
                         "el programa averigua en una conexión propia si la base de administración "
                         "\"%2\" tiene esa tabla, y %3 (%4). %5")
              .arg(tabla, baseAdmin,
                   propia ? QStringLiteral("el servidor no respondió")
                          : QStringLiteral("esa conexión no se pudo abrir"),
                   motivo, QString::fromUtf8(kTransaccionSigueAbierta)));
}

bool AccesoDatos::Impl::EnAdministracion(const QString& tabla) {
    // A table there that the login may not read is never taken for the session's of that name;
    // the right may have been given back since it was asked (asked once: a slow reading is not
    // followed by another).
    const auto sinLectura = [](const TablaAdministracion& t) {
        return t.tiene && t.negados.contains(kDerechos.front());
    };
    TablaAdministracion t = ConoceAdministracion(tabla);
    if (sinLectura(t) && RenuevaDerechos())
        t = ConoceAdministracion(tabla);
    if (sinLectura(t))
        Falla(sqlserver::kPermisoDenegado, SinDerecho(kDerechos.front(), tabla));
    return t.tiene;
}

QString AccesoDatos::Impl::SinDerecho(const QString& derecho, const QString& tabla) const {
    return QStringLiteral("El usuario \"%1\" no tiene permiso de %2 sobre la tabla %3 de la base de "
                          "administración \"%4\" que nombra ADMIN= en los datos de conexión.")
        .arg(yo.usuario_, derecho, tabla, baseAdmin);
}

QString AccesoDatos::Impl::SinDerechoSesion(const QString& derecho, const QString& tabla) const {
    return QStringLiteral("El usuario \"%1\" no tiene permiso de %2 sobre la tabla %3 de la base \"%4\".")
        .arg(yo.usuario_, derecho, tabla, yo.baseDatos_.trimmed());
}

void AccesoDatos::Impl::ResuelveAdministracion(const QStringList& tablas, Motor& m) {
    ResuelveDerechos(tablas, {}, m);
}

void AccesoDatos::Impl::ResuelveDerechos(const QStringList& admin, const QStringList& sesion, Motor& m) {
    // One query for every name: whether the catalog shows it, and the login's rights on it.
    const QStringList tablas = admin + sesion;
    QStringList filas;
    QStringList nombres;
    for (qsizetype i = 0; i < tablas.size(); ++i) {
        nombres << (i < admin.size() ? CitaNombre(baseAdmin) + QStringLiteral(".dbo.") : QString()) +
                       CitaNombre(tablas[i]);
        const QString nombre = u'N' + LiteralTexto(nombres.back());
        QString fila = QStringLiteral("SELECT %1, OBJECT_ID(%2)").arg(i).arg(nombre);
        for (const QString& derecho : kDerechos)
            fila += QStringLiteral(", HAS_PERMS_BY_NAME(%1, N'OBJECT', N'%2')").arg(nombre, derecho);
        filas << fila;
    }
    std::unique_ptr<FuenteFilas> fuente;
    m.Ejecuta(filas.join(QStringLiteral(" UNION ALL ")), &fuente);
    std::vector<std::pair<qsizetype, TablaAdministracion>> leidas;
    std::vector<qsizetype> ocultas;
    while (fuente && fuente->Siguiente()) {
        const qsizetype i = fuente->Valor(0).toLongLong();
        if (i < 0 || i >= tablas.size())
            continue;
        TablaAdministracion t;
        t.tiene = !EsNulo(fuente->Valor(1));
        // A right the server cannot tell (NULL) is not counted as lacking.
        for (qsizetype k = 0; k < kDerechos.size(); ++k)
            if (const QVariant v = fuente->Valor(static_cast<int>(k) + 2); !EsNulo(v) && v.toInt() == 0)
                t.negados << kDerechos[k];
        if (!t.tiene)
            ocultas.push_back(static_cast<qsizetype>(leidas.size()));
        leidas.emplace_back(i, t);
    }
    fuente.reset();
    for (const qsizetype j : ocultas) {
        // OBJECT_ID gives NULL both for a table that is not there and for one the login may
        // not use: absent only where the server says its name does not exist.
        auto& [i, t] = leidas[static_cast<size_t>(j)];
        // Without an administration database no session table stands for one of its: one the
        // catalog hides counts as absent, as it did before (and a database that has none of
        // them, the statistics', costs no probe).
        if (i >= admin.size() && baseAdmin.isEmpty()) {
            t.negados.clear();
            continue;
        }
        try {
            std::unique_ptr<FuenteFilas> vacia;
            m.Ejecuta(QStringLiteral("SELECT TOP 0 1 FROM ") + nombres[i], &vacia);
            if (vacia)
                vacia->Siguiente();
            t.tiene = true;
        } catch (const Fallas& f) {
            t.tiene = f.lista.empty() || !NoExiste(f.lista.front());
            if (!t.tiene)
                t.negados.clear();
            else if (!t.negados.contains(kDerechos.front()))
                t.negados.prepend(kDerechos.front());
        }
    }
    for (const auto& [i, t] : leidas) {
        if (i < admin.size()) {
            tablasAdmin.insert(tablas[i].toUpper(), t);
        } else if (t.tiene) {
            derechosSesion.insert(tablas[i].toUpper(), t.negados);
        }
    }
}

void AccesoDatos::Impl::ResuelveListaAdministracion() {
    if (!sqlServer)
        return;
    try {
        ResuelveDerechos(baseAdmin.isEmpty() ? QStringList() : kTablasAdministracion, kTablasSesion, *motor);
    } catch (const Fallas&) {
        // Unanswered: each is asked again when a statement first names it.
        tablasAdmin.clear();
        derechosSesion.clear();
    }
    derechosLeidos = AhoraDerechos();
}

// The server refused a statement for a right the login lacks: SQL Server by its number,
// Babelfish (which may give its own engine's number) in its words.
bool ad::EsDerechoNegado(const Fallas& f) {
    return !f.lista.empty() && (f.lista.front().NativeError == sqlserver::kPermisoDenegado ||
                                f.lista.front().Description.contains(
                                    QLatin1StringView("permission denied for"), Qt::CaseInsensitive));
}

namespace {

// What the server's words of a refused right tell: the right, the table and the database (SQL
// Server's) or the table alone (Babelfish's).
struct Negado {
    QString derecho;
    QString tabla;
    QString base;
};

Negado LeeNegado(const QString& texto) {
    static const QRegularExpression deSqlServer(
        QStringLiteral(R"(The (\w+) permission was denied on the object '([^']+)', database '([^']+)')"));
    static const QRegularExpression deBabelfish(QStringLiteral(R"(permission denied for \w+ "?([\w$]+))"));
    if (const auto m = deSqlServer.match(texto); m.hasMatch())
        return {m.captured(1).toUpper(), m.captured(2).toUpper(), m.captured(3)};
    if (const auto b = deBabelfish.match(texto); b.hasMatch())
        return {{}, b.captured(1).toUpper(), {}};
    return {};
}

// A table's name as the program writes it, where it is one of the program's.
QString NombrePropio(const QString& tabla) {
    for (const QString& propio : kTablasSesion + kTablasAdministracion)
        if (propio.compare(tabla, Qt::CaseInsensitive) == 0)
            return propio;
    return tabla;
}

// The words of a text as the server reads them, in capitals: literals and comments left out,
// a delimited name without its delimiters; `calificado` when a "." joins it to the word before.
struct Palabra {
    QString texto;
    bool calificado = false;
};

qsizetype FinComentario(const QString& s, qsizetype i) {
    int abiertos = 0;
    for (; i + 1 < s.size(); ++i) {
        if (s[i] == u'/' && s[i + 1] == u'*') {
            ++abiertos;
            ++i;
        } else if (s[i] == u'*' && s[i + 1] == u'/') {
            ++i;
            if (--abiertos == 0)
                return i + 1;
        }
    }
    return s.size();
}

qsizetype FinDelimitado(const QString& s, qsizetype i, QChar cierre) {
    for (++i; i < s.size(); ++i)
        if (s[i] == cierre) {
            if (i + 1 < s.size() && s[i + 1] == cierre) {
                ++i;
                continue;
            }
            return i + 1;
        }
    return s.size();
}

std::vector<Palabra> Palabras(const QString& s) {
    std::vector<Palabra> palabras;
    bool punto = false;
    const auto deNombre = [](QChar c) {
        return c.isLetterOrNumber() || c == u'_' || c == u'@' || c == u'#' || c == u'$';
    };
    for (qsizetype i = 0; i < s.size();) {
        const QChar c = s[i];
        qsizetype fin = i + 1;
        if (c == u'\'') {
            fin = FinDelimitado(s, i, u'\'');
        } else if (c == u'-' && i + 1 < s.size() && s[i + 1] == u'-') {
            while (fin < s.size() && s[fin] != u'\r' && s[fin] != u'\n')
                ++fin;
        } else if (c == u'/' && i + 1 < s.size() && s[i + 1] == u'*') {
            fin = FinComentario(s, i);
        } else if (c == u'[' || c == u'"') {
            fin = FinDelimitado(s, i, c == u'[' ? QChar(u']') : c);
            palabras.push_back({s.mid(i + 1, fin - i - 2).trimmed().toUpper(), punto});
        } else if (deNombre(c)) {
            while (fin < s.size() && deNombre(s[fin]))
                ++fin;
            palabras.push_back({s.mid(i, fin - i).toUpper(), punto});
        }
        if (!c.isSpace())
            punto = c == u'.';
        i = fin;
    }
    return palabras;
}

// What the statements of a text that name `tabla` ask of it: the verb of each whose target it
// is (INSERT, UPDATE, DELETE), which may read it too, or SELECT; whether they name it as the
// session's or as the administration's ("@ADMIN_").
struct Usos {
    QStringList verbos;
    bool sesion = false;
    bool admin = false;
};

Usos UsosDe(const QString& sql, const QString& tabla) {
    Usos usos;
    const std::vector<Palabra> p = Palabras(sql);
    const QString deAdmin = QStringLiteral("@ADMIN_") + tabla;
    for (size_t i = 0; i < p.size(); ++i) {
        const bool admin = p[i].texto == deAdmin;
        if (!admin && p[i].texto != tabla)
            continue;
        (admin ? usos.admin : usos.sesion) = true;
        size_t j = i;
        while (j > 0 && p[j].calificado)
            --j;
        const auto antes = [&](size_t k) { return j >= k ? p[j - k].texto : QString(); };
        QString verbo = QStringLiteral("SELECT");
        if (antes(1) == u"INSERT" || (antes(1) == u"INTO" && antes(2) == u"INSERT"))
            verbo = QStringLiteral("INSERT");
        else if (antes(1) == u"UPDATE")
            verbo = QStringLiteral("UPDATE");
        else if (antes(1) == u"DELETE" || (antes(1) == u"FROM" && antes(2) == u"DELETE"))
            verbo = QStringLiteral("DELETE");
        if (!usos.verbos.contains(verbo))
            usos.verbos << verbo;
    }
    return usos;
}

} // namespace

void AccesoDatos::Impl::ResuelveDerechosFuera(const QStringList& admin, const QStringList& sesion) {
    // Asked where nothing can end a transaction still open.
    std::unique_ptr<Motor> propia;
    if (Profundidad(0) > 0) {
        QString cadena = yo.cadena_;
        propia = AbreOdbc(cadena, yo.conexion_.tiempoEspera_, yo.conexion_.aislamiento_);
    }
    ResuelveDerechos(admin, sesion, propia ? *propia : *motor);
}

void AccesoDatos::Impl::ReleeDerechos() {
    auto admin = std::exchange(tablasAdmin, {});
    auto sesion = std::exchange(derechosSesion, {});
    try {
        ResuelveDerechosFuera(baseAdmin.isEmpty() ? QStringList() : kTablasAdministracion, kTablasSesion);
    } catch (const Fallas&) {
        // Unanswered: told from what was known and the server's words.
        tablasAdmin = std::move(admin);
        derechosSesion = std::move(sesion);
    }
    // Trusted from when the answer came: a slow reading is not out of date as it ends.
    derechosLeidos = AhoraDerechos();
}

bool AccesoDatos::Impl::RenuevaDerechos() {
    if (AhoraDerechos() - derechosLeidos < kVigenciaDerechos)
        return false;
    ReleeDerechos();
    return true;
}

void AccesoDatos::Impl::LeeDerechosDe(const QString& tabla) {
    const QString clave = tabla.toUpper();
    // Once per text, however many of its statements the server refused on that table.
    if (!releidosEnTexto) {
        releidosEnTexto = true;
        leidasEnTexto.clear();
    }
    if (leidasEnTexto.contains(clave))
        return;
    leidasEnTexto << clave;
    try {
        ResuelveDerechosFuera(baseAdmin.isEmpty() ? QStringList() : QStringList{clave}, {clave});
    } catch (const Fallas&) {
        // Unanswered: told from what was known.
    }
}

QString AccesoDatos::Impl::DerechoQueFalta(const QString& tabla, const QStringList& derechos, bool admin) {
    const auto primero = [&] {
        const QStringList negados =
            admin ? tablasAdmin.value(tabla.toUpper()).negados : derechosSesion.value(tabla.toUpper());
        for (const QString& derecho : derechos)
            if (negados.contains(derecho, Qt::CaseInsensitive))
                return derecho.toUpper();
        return QString();
    };
    QString falta = primero();
    if (!falta.isEmpty() && RenuevaDerechos()) {
        if (admin) {
            // As read now, without reading again.
            const TablaAdministracion t = ConoceAdministracion(tabla);
            if (!t.tiene)
                return {};
            if (t.negados.contains(kDerechos.front()))
                return kDerechos.front();
        }
        falta = primero();
    }
    return falta;
}

Fallas AccesoDatos::Impl::DerechoNegado(const Fallas& f, const QString& sql) {
    const Negado negado = LeeNegado(f.lista.front().Description);
    const QString& tabla = negado.tabla;
    if (tabla.isEmpty())
        return f;
    // The catalog as it stands now, for the table the server named: a right revoked since the
    // rights were last read is told where it is missing, and one the login holds is never
    // counted as lacking.
    LeeDerechosDe(tabla);
    // The rights the refused statement may have needed: the one the server named; else the verb
    // of each statement that names the table, and SELECT, which a statement that reads it needs
    // (a WHERE, a join); else any.
    const Usos usos = UsosDe(sql, tabla);
    QStringList necesarios = usos.verbos;
    if (!negado.derecho.isEmpty())
        necesarios = {negado.derecho};
    else if (necesarios.isEmpty())
        necesarios = kDerechos;
    else if (!necesarios.contains(kDerechos.front()))
        necesarios << kDerechos.front();
    const auto falta = [&](const QStringList& negados) {
        for (const QString& d : kDerechos)
            if (necesarios.contains(d) && negados.contains(d))
                return d;
        return QString();
    };
    // The base where the table is: the one the server named; else the session's where a
    // statement names it so (its view may reach the administration's table of that name), the
    // administration's where a statement names it with "@ADMIN_" and it is there.
    const auto admin = tablasAdmin.constFind(tabla);
    const bool hayAdmin = !baseAdmin.isEmpty() && admin != tablasAdmin.cend() && admin->tiene;
    bool enSesion = usos.sesion || !usos.admin || !hayAdmin;
    bool enAdmin = hayAdmin;
    if (!negado.base.isEmpty()) {
        enAdmin = hayAdmin && negado.base.compare(baseAdmin, Qt::CaseInsensitive) == 0;
        enSesion = !enAdmin;
    }
    const QString nombre = NombrePropio(tabla);
    const auto sesion = derechosSesion.constFind(tabla);
    if (enSesion && sesion != derechosSesion.cend())
        if (const QString d = falta(*sesion); !d.isEmpty())
            return Fallas{{{sqlserver::kPermisoDenegado, SinDerechoSesion(d, nombre)}}};
    if (enAdmin)
        if (const QString d = falta(admin->negados); !d.isEmpty())
            return Fallas{{{sqlserver::kPermisoDenegado, SinDerecho(d, nombre)}}};
    // The catalog does not tell it (or did not answer): the right the server named, or the
    // statement's verb, on the table, and counted as lacking nowhere.
    const QString d = !negado.derecho.isEmpty() ? negado.derecho : usos.verbos.value(0);
    if (d.isEmpty())
        return f;
    if (enAdmin && !(enSesion && sesion != derechosSesion.cend()))
        return Fallas{{{sqlserver::kPermisoDenegado, SinDerecho(d, nombre)}}};
    return Fallas{{{sqlserver::kPermisoDenegado, SinDerechoSesion(d, nombre)}}};
}

void AccesoDatos::ExigeDerechosAdministracion(const QString& tabla, const QStringList& derechos) {
    if (!d_->motor || !d_->sqlServer || d_->baseAdmin.isEmpty())
        return;
    conexion_.errores_.Clear();
    try {
        if (!d_->EnAdministracion(tabla))
            return;
        if (const QString falta = d_->DerechoQueFalta(tabla, derechos, true); !falta.isEmpty())
            Falla(sqlserver::kPermisoDenegado, d_->SinDerecho(falta, tabla));
    } catch (const Fallas& f) {
        d_->Lanza(f, QStringLiteral("ExigeDerechosAdministracion"));
    }
}

void AccesoDatos::ExigeDerechosSesion(const QString& tabla, const QStringList& derechos) {
    if (!d_->motor || !d_->sqlServer)
        return;
    conexion_.errores_.Clear();
    if (const QString falta = d_->DerechoQueFalta(tabla, derechos, false); !falta.isEmpty())
        d_->Lanza(Fallas{{{sqlserver::kPermisoDenegado, d_->SinDerechoSesion(falta, tabla)}}},
                  QStringLiteral("ExigeDerechosSesion"));
}
