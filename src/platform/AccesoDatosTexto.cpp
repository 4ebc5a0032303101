// Text helpers of the data-access layer: statement words, table names, literals, and the
// INSERT templates that let a long batch reuse one prepared statement.

#include "AccesoDatosInterno.h"
#include "TraductorSql.h"

#include <charconv>
#include <cmath>

namespace ad {

namespace {

// Counts any Unicode letter plus the underscore, but no digit, so name scanners add EsDigito for
// positions after the first.
bool EsLetra(QChar c) {
    return c.isLetter() || c == u'_';
}
// Only these four ASCII characters count as blanks; any other Unicode space stops the scanners
// like an ordinary character.
bool EsBlanco(QChar c) {
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n';
}
// Only ASCII digits, so the number scanners never receive other scripts' digits, which
// std::from_chars would reject.
bool EsDigito(QChar c) {
    return c >= u'0' && c <= u'9';
}

// Position after a quoted literal or delimited name that opens at `i`.
qsizetype SaltaDelimitado(const QString& s, qsizetype i) {
    // Precondition: s[i] is the opening character. Only '[' closes with a different character; a
    // quote closes with itself.
    const QChar apertura = s[i];
    const QChar cierre = apertura == u'[' ? QChar(u']') : apertura;
    for (++i; i < s.size(); ++i) {
        if (s[i] == cierre) {
            // Inside a quoted literal or name, a doubled closer is an escaped character: in
            // 'it''s' the scan steps over the pair and returns just past the final apostrophe.
            if (i + 1 < s.size() && s[i + 1] == cierre && cierre != u']') {
                ++i;
                continue;
            }
            return i + 1;
        }
    }
    // An unclosed literal or name runs to the end of the text, so callers leave their loops.
    return s.size();
}

// A text literal as SaltaDelimitado found it: closed, every inner apostrophe doubled.
bool LiteralCerrado(QStringView l) {
    // l starts at the opening apostrophe. An unclosed literal that reached the end of the text
    // need not end with an apostrophe, and is rejected here.
    if (l.size() < 2 || l.back() != u'\'')
        return false;
    // Every inner apostrophe must pair with the next character without being the closing one. For
    // example, "'x''" ends inside a doubled pair and fails.
    for (qsizetype k = 1; k < l.size() - 1; ++k)
        if (l[k] == u'\'') {
            if (k + 1 >= l.size() - 1 || l[k + 1] != u'\'')
                return false;
            ++k;
        }
    return true;
}

} // namespace

// Skips blanks and opening parentheses, so "  (select 1)" gives "select". The view points into sql
// and lives only as long as it. It is empty when the first other character is not a letter.
QStringView PrimeraPalabra(const QString& sql) {
    qsizetype i = 0;
    while (i < sql.size() && (EsBlanco(sql[i]) || sql[i] == u'('))
        ++i;
    const qsizetype desde = i;
    while (i < sql.size() && EsLetra(sql[i]))
        ++i;
    return QStringView(sql).sliced(desde, i - desde);
}

// Only palabra is upper-cased, so the pattern must be given in upper case. Lengths must match
// exactly: "FRO" and "FROMX" both fail.
bool EsPalabra(QStringView palabra, const char16_t* mayusculas) {
    qsizetype i = 0;
    for (; mayusculas[i]; ++i)
        if (i >= palabra.size() || palabra[i].toUpper() != QChar(mayusculas[i]))
            return false;
    return i == palabra.size();
}

// Returns the name after the first FROM outside literals and delimited names, with its delimiters
// kept: "SELECT a FROM dbo.[T 1] WHERE x" gives "dbo.[T 1]". It returns an empty string when there
// is no FROM.
QString TablaDeConsulta(const QString& sql) {
    qsizetype i = 0;
    const qsizetype n = sql.size();
    while (i < n) {
        const QChar c = sql[i];
        // Skipping these keeps a FROM inside 'from here' or [From] from matching.
        if (c == u'\'' || c == u'"' || c == u'[') {
            i = SaltaDelimitado(sql, i);
            continue;
        }
        if (!EsLetra(c)) {
            ++i;
            continue;
        }
        const qsizetype desde = i;
        // Digits, @ and # extend the word, so "FROM1" is not FROM.
        while (i < n && (EsLetra(sql[i]) || EsDigito(sql[i]) || sql[i] == u'@' || sql[i] == u'#'))
            ++i;
        if (!EsPalabra(QStringView(sql).sliced(desde, i - desde), u"FROM"))
            continue;
        while (i < n && EsBlanco(sql[i]))
            ++i;
        const qsizetype inicio = i;
        // Reads name parts joined by single dots. A bracketed or double-quoted part is taken
        // whole, spaces included.
        while (i < n) {
            if (sql[i] == u'[' || sql[i] == u'"')
                i = SaltaDelimitado(sql, i);
            else if (EsLetra(sql[i]) || EsDigito(sql[i]) || sql[i] == u'@' || sql[i] == u'#' ||
                     sql[i] == u'$')
                ++i;
            else
                break;
            if (i < n && sql[i] == u'.')
                ++i;
        }
        // If FROM is followed by something else, such as a parenthesised subquery, the slice is
        // empty and no later FROM is tried.
        return sql.sliced(inicio, i - inicio);
    }
    return {};
}

// Names of ASCII letters, digits and underscores that start with a letter or underscore come back
// unchanged. Any other name is bracketed with each ] doubled: "Año" becomes "[Año]", "a]b" becomes
// "[a]]b]", and an empty name becomes "[]".
QString Identificador(const QString& nombre) {
    bool simple = !nombre.isEmpty() && EsLetra(nombre[0]);
    for (QChar c : nombre)
        simple = simple && (EsLetra(c) || EsDigito(c)) && c.unicode() < 128;
    if (simple)
        return nombre;
    QString r = nombre;
    r.replace(u']', QStringLiteral("]]"));
    return u'[' + r + u']';
}

QString LiteralNumero(double valor) {
    // NaN and infinities have no SQL literal, so they raise an error instead of producing text.
    if (!std::isfinite(valor))
        throw ErrorSistema(6, QStringLiteral("Desbordamiento"));
    // Also catches -0.0, which compares equal to 0, so it is written as "0" and not "-0".
    if (valor == 0)
        return QStringLiteral("0");
    char buf[64];
    // std::to_chars writes the shortest text that reads back to the same double, such as "0.1" or
    // "1e+300"; 64 bytes hold any such form.
    const auto r = std::to_chars(buf, buf + sizeof buf, valor);
    return QString::fromLatin1(buf, r.ptr - buf);
}

// Wraps the text in apostrophes, doubles each inner apostrophe and drops every NUL: O'Brien
// becomes 'O''Brien'.
QString LiteralTexto(const QString& texto) {
    // Most texts (codes, names) hold neither: quoted whole.
    if (!texto.contains(u'\'') && !texto.contains(QChar(u'\0')))
        return u'\'' + texto + u'\'';
    QString r;
    // Two extra for the quotes; each doubled apostrophe may still grow the buffer.
    r.reserve(texto.size() + 2);
    r += u'\'';
    for (QChar c : texto) {
        // A NUL would end the statement where the database reads it.
        if (c.isNull())
            continue;
        if (c == u'\'')
            r += u'\'';
        r += c;
    }
    r += u'\'';
    return r;
}

QString SinNulos(const QString& sql) {
    // Without a NUL the same string comes back unchanged, with no copy made.
    if (!sql.contains(QChar(u'\0')))
        return sql;
    return QString(sql).remove(QChar(u'\0'));
}

// Counts only '?' outside literals and delimited names: "a = ? AND b = '?'" gives 1.
int CuentaMarcadores(const QString& sql) {
    int cuenta = 0;
    for (qsizetype i = 0; i < sql.size();) {
        const QChar c = sql[i];
        if (c == u'\'' || c == u'"' || c == u'[') {
            i = SaltaDelimitado(sql, i);
            continue;
        }
        if (c == u'?')
            ++cuenta;
        ++i;
    }
    return cuenta;
}

// Long on purpose: a one-pass scanner of the INSERT text; its states read best together.
// NOLINTNEXTLINE(readability-function-size,readability-function-cognitive-complexity)
std::optional<Plantilla> Parametriza(const QString& s) {
    // Accepts only one row of plain literals, "INSERT INTO T (a,b) VALUES ('x''y', -3)", and
    // returns the text "INSERT INTO T (a,b) VALUES (?,?)" with the values {"x'y", -3}. Anything
    // else, such as expressions, several rows or trailing text, gives nullopt.
    const qsizetype n = s.size();
    qsizetype i = 0;
    auto blancos = [&] {
        while (i < n && EsBlanco(s[i]))
            ++i;
    };
    auto palabra = [&](const char16_t* mayusculas) {
        // Reads letters only, so "INSERTINTO" is a single word and fails.
        blancos();
        const qsizetype desde = i;
        while (i < n && EsLetra(s[i]))
            ++i;
        return EsPalabra(QStringView(s).sliced(desde, i - desde), mayusculas);
    };
    if (!palabra(u"INSERT") || !palabra(u"INTO"))
        return std::nullopt;
    blancos();
    // Table and column list: names only, no literal.
    bool columnas = false;
    // Stops just past the first ')' outside delimited names, so a column list is required. Without
    // one, the scan reaches the values' ')' and VALUES is not found next.
    while (i < n && !columnas) {
        const QChar c = s[i];
        if (c == u'\'' || c == u';')
            return std::nullopt;
        if (c == u'[' || c == u'"') {
            i = SaltaDelimitado(s, i);
            continue;
        }
        if (c == u')')
            columnas = true;
        ++i;
    }
    if (!columnas || !palabra(u"VALUES"))
        return std::nullopt;
    blancos();
    if (i >= n || s[i] != u'(')
        return std::nullopt;
    ++i;
    Plantilla p;
    p.texto.reserve(i + 32);
    // Keeps the statement up to and including the '(' after VALUES, with its original spacing.
    p.texto.append(QStringView(s).first(i));
    for (;;) {
        blancos();
        if (i >= n)
            return std::nullopt;
        const QChar c = s[i];
        // An N'...' literal is accepted and its prefix dropped; the value is stored as plain text.
        if (c == u'\'' || ((c == u'N' || c == u'n') && i + 1 < n && s[i + 1] == u'\'')) {
            if (c != u'\'')
                ++i;
            // The literal's text: a slice of the statement unless it holds doubled apostrophes.
            const qsizetype desde = ++i;
            bool doble = false;
            for (;;) {
                if (i >= n)
                    return std::nullopt;
                if (s[i] == u'\'') {
                    // A doubled apostrophe belongs to the literal, and the scan continues past the
                    // pair.
                    if (i + 1 < n && s[i + 1] == u'\'') {
                        doble = true;
                        i += 2;
                        continue;
                    }
                    break;
                }
                ++i;
            }
            QString texto = s.sliced(desde, i - desde);
            ++i;
            if (doble)
                texto.replace(QStringLiteral("''"), QStringLiteral("'"));
            p.valores.emplace_back(texto);
        } else if (EsDigito(c) || c == u'-' || c == u'+' || c == u'.') {
            // Grammar: optional sign, digits, optional fraction, optional exponent. Both mantissa
            // and exponent need at least one digit, so "-." and "1e" fail.
            const qsizetype desde = i;
            if (c == u'-' || c == u'+')
                ++i;
            bool decimal = false;
            qsizetype digitos = 0;
            while (i < n && EsDigito(s[i]))
                ++i, ++digitos;
            if (i < n && s[i] == u'.') {
                decimal = true;
                ++i;
                while (i < n && EsDigito(s[i]))
                    ++i, ++digitos;
            }
            if (digitos == 0)
                return std::nullopt;
            if (i < n && (s[i] == u'e' || s[i] == u'E')) {
                decimal = true;
                ++i;
                if (i < n && (s[i] == u'-' || s[i] == u'+'))
                    ++i;
                if (i >= n || !EsDigito(s[i]))
                    return std::nullopt;
                while (i < n && EsDigito(s[i]))
                    ++i;
            }
            // Plain ASCII digits: read as SQLite reads the literal (a whole number that fits
            // in 64 bits stays whole).
            char numero[64];
            const qsizetype largo = i - desde;
            // Numbers too long for the buffer are rejected rather than cut short.
            if (largo >= qsizetype(sizeof numero))
                return std::nullopt;
            qsizetype k = 0;
            for (qsizetype j = desde; j < i; ++j)
                if (s[j] != u'+')
                    numero[k++] = char(s[j].unicode());
            bool ok = false;
            if (!decimal) {
                long long entero = 0;
                // A whole number beyond 64 bits, such as 9223372036854775808, fails here as out of
                // range and is read below as a double.
                const auto r = std::from_chars(numero, numero + k, entero);
                ok = r.ec == std::errc() && r.ptr == numero + k;
                if (ok)
                    p.valores.emplace_back(static_cast<qlonglong>(entero));
            }
            if (!ok) {
                double d = 0;
                const auto r = std::from_chars(numero, numero + k, d);
                if (r.ec != std::errc() || r.ptr != numero + k)
                    return std::nullopt;
                p.valores.emplace_back(d);
            }
        } else if (EsLetra(c)) {
            // A letter may only start NULL; any other word (a function call, DEFAULT) rejects the
            // statement. NULL is stored as an empty QVariant.
            if (!palabra(u"NULL"))
                return std::nullopt;
            p.valores.emplace_back();
        } else {
            return std::nullopt;
        }
        blancos();
        if (i >= n)
            return std::nullopt;
        // Each value adds exactly one marker: "?," before a comma, "?)" at the end.
        if (s[i] == u',') {
            ++i;
            p.texto += u"?,";
            continue;
        }
        if (s[i] != u')')
            return std::nullopt;
        ++i;
        p.texto += u"?)";
        break;
    }
    blancos();
    // One optional semicolon, then only blanks. A second row such as ",(4)" rejects.
    if (i < n && s[i] == u';')
        ++i;
    blancos();
    if (i != n)
        return std::nullopt;
    return p;
}

std::shared_ptr<const Encabezado> FuenteFilas::Cabecera() const {
    // Builds a new header on every call from Columnas() and Nombre(i), in column order.
    std::vector<QString> nombres;
    nombres.reserve(static_cast<size_t>(Columnas()));
    for (int i = 0; i < Columnas(); ++i)
        nombres.push_back(Nombre(i));
    return std::make_shared<const Encabezado>(std::move(nombres));
}

const std::shared_ptr<const Encabezado>& SinColumnas() {
    // Built once, on the first call, and the same pointer is returned on every call after that.
    static const std::shared_ptr<const Encabezado> vacio =
        std::make_shared<const Encabezado>(std::vector<QString>());
    return vacio;
}

void IndiceNombres::Arma(const std::vector<QString>& nombres) {
    // Keeps a pointer, not a copy, so nombres must outlive the index and stay unchanged. The
    // cached requests belong to the previous list and are cleared.
    nombres_ = &nombres;
    pedidos_.clear();
    ultimo_ = 0;
    porHash_.clear();
    porHash_.reserve(nombres.size() * 2);
    for (size_t i = 0; i < nombres.size(); ++i) {
        size_t h = 1469598103934665603ull;
        // Hashes the case-folded characters, so names differing only in case share a key.
        for (QChar c : nombres[i])
            h = (h ^ c.toCaseFolded().unicode()) * 1099511628211ull;
        porHash_[h] = static_cast<int>(i); // the later of two equal names wins
    }
}

int IndiceNombres::BuscaPedido(const QString& nombre) const {
    // The cache is searched round-robin, starting just after the last hit. A caller asking for A,
    // B, C on every row hits on the first comparison each time.
    const size_t n = pedidos_.size();
    size_t i = ultimo_;
    for (size_t k = 0; k < n; ++k) {
        if (++i >= n)
            i = 0;
        // The kept copy shares the text of a literal or of the caller's string: the same
        // characters, without comparing them.
        const QString& pedido = pedidos_[i].nombre;
        // The full comparison is case-sensitive, so "a" after "A" misses here, is resolved by hash
        // and is cached as its own entry.
        if ((pedido.constData() == nombre.constData() && pedido.size() == nombre.size()) ||
            pedido == nombre) {
            ultimo_ = i;
            return pedidos_[i].indice;
        }
    }
    const int indice = BuscaPorHash(nombre);
    // Only found names are cached, and at most 64 of them; unknown names go through the hash on
    // every call.
    if (indice >= 0 && n < 64) {
        pedidos_.push_back({nombre, indice});
        ultimo_ = n;
    }
    return indice;
}

int IndiceNombres::BuscaPorHash(QStringView nombre) const {
    // Before Arma there is no list: every lookup gives -1.
    if (!nombres_)
        return -1;
    size_t h = 1469598103934665603ull;
    for (QChar c : nombre)
        h = (h ^ c.toCaseFolded().unicode()) * 1099511628211ull;
    // The same hash as Arma's. A hit is confirmed by comparing the names, since two names can
    // share a hash.
    const auto it = porHash_.find(h);
    if (it != porHash_.end() &&
        nombre.compare((*nombres_)[static_cast<size_t>(it->second)], Qt::CaseInsensitive) == 0)
        return it->second;
    // A hash shared by two different names: search from the end, the later one wins.
    for (size_t i = nombres_->size(); i-- > 0;)
        if (nombre.compare((*nombres_)[i], Qt::CaseInsensitive) == 0)
            return static_cast<int>(i);
    // Reached only after the backward scan: each unknown name costs one comparison per column.
    return -1;
}

// Long on purpose: a one-pass scanner of the query text; its states read best together.
// NOLINTNEXTLINE(readability-function-size,readability-function-cognitive-complexity)
std::optional<Plantilla> ParametrizaConsulta(const QString& s) {
    // Replaces each literal that directly follows a comparison operator after the top-level FROM
    // with '?'. "SELECT 'k' FROM t WHERE b = 'x' AND c > 5" becomes "SELECT 'k' FROM t WHERE b = ?
    // AND c > ?" with the values {"x", 5}.
    if (!EsPalabra(PrimeraPalabra(s), u"SELECT"))
        return std::nullopt;
    const qsizetype n = s.size();
    Plantilla p;
    qsizetype copiado = 0;     // s up to here is in p.texto
    bool trasFrom = false;     // past the query's own FROM: no literal names a result column
    int nivel = 0;             // parentheses
    bool trasComparar = false; // the last token was a comparison operator
    for (qsizetype i = 0; i < n;) {
        const QChar c = s[i];
        if (EsBlanco(c)) {
            ++i;
            continue;
        }
        // Only the token right after an operator qualifies: in "b = UPPER('x')" the literal
        // follows UPPER and stays in the text.
        const bool comparar = trasComparar;
        trasComparar = false;
        if (c == u'\'') {
            const qsizetype fin = SaltaDelimitado(s, i);
            if (!LiteralCerrado(QStringView(s).sliced(i, fin - i)))
                return std::nullopt; // malformed: SQLite is to refuse it as written
            if (comparar && trasFrom) {
                // Drops the enclosing apostrophes and undoes doubling, so 'it''s' gives it's.
                QString texto = s.sliced(i + 1, fin - i - 2);
                texto.replace(QStringLiteral("''"), QStringLiteral("'"));
                // Copies the text between the previous replacement and this literal.
                p.texto.append(QStringView(s).sliced(copiado, i - copiado));
                p.texto.append(u'?');
                p.valores.emplace_back(std::move(texto));
                copiado = fin;
            }
            i = fin;
            continue;
        }
        if (c == u'"' || c == u'[' || c == u'`') {
            if (c == u'`')
                return std::nullopt;
            i = SaltaDelimitado(s, i);
            continue;
        }
        if ((c == u'-' && i + 1 < n && s[i + 1] == u'-') || (c == u'/' && i + 1 < n && s[i + 1] == u'*') ||
            c == u';' || c == u'?' || c == u':' || c == u'@' || c == u'$')
            return std::nullopt; // comments, a second statement or parameters of its own
        if (EsDigito(c) || (c == u'.' && i + 1 < n && EsDigito(s[i + 1]))) {
            const qsizetype desde = i;
            bool decimal = false;
            while (i < n && EsDigito(s[i]))
                ++i;
            if (i < n && s[i] == u'.') {
                decimal = true;
                ++i;
                while (i < n && EsDigito(s[i]))
                    ++i;
            }
            if (i < n && (EsLetra(s[i]) || s[i] == u'.'))
                return std::nullopt; // exponents, hexadecimals: left to SQLite
            if (comparar && trasFrom) {
                const QStringView numero = QStringView(s).sliced(desde, i - desde);
                bool ok = false;
                QVariant valor;
                // A number without a point is read as 64 bits. One that overflows makes ok false,
                // and the whole query is refused.
                if (decimal)
                    valor = numero.toDouble(&ok);
                else
                    valor = numero.toLongLong(&ok);
                if (!ok)
                    return std::nullopt;
                p.texto.append(QStringView(s).sliced(copiado, desde - copiado));
                p.texto.append(u'?');
                p.valores.push_back(std::move(valor));
                copiado = i;
            }
            continue;
        }
        if (EsLetra(c)) {
            const qsizetype desde = i;
            while (i < n && (EsLetra(s[i]) || EsDigito(s[i])))
                ++i;
            // Only a FROM at parenthesis level 0 counts, so a subquery's FROM in the select list
            // leaves select-list literals in place.
            if (!trasFrom && nivel == 0 && EsPalabra(QStringView(s).sliced(desde, i - desde), u"FROM"))
                trasFrom = true;
            continue;
        }
        if (c == u'=' || c == u'<' || c == u'>' || (c == u'!' && i + 1 < n && s[i + 1] == u'=')) {
            ++i;
            // A second '=' or '>' joins the first, so "<=", "<>", ">=", "!=" and "==" are each one
            // operator.
            if (i < n && (s[i] == u'=' || s[i] == u'>'))
                ++i;
            trasComparar = true;
            continue;
        }
        if (c == u'(')
            ++nivel;
        else if (c == u')')
            --nivel;
        ++i;
    }
    // Nothing was replaced, so there is no template to reuse.
    if (p.valores.empty())
        return std::nullopt;
    // Appends whatever follows the last replaced literal.
    p.texto.append(QStringView(s).sliced(copiado));
    return p;
}

} // namespace ad
