// The division of a batch into its statements, where the server, which reads the whole text, ends
// them at a line break.

#include "TokensSql.h"
#include "TraductorSql.h"

#include <algorithm>

using namespace tokens_sql;

namespace {

// Words that begin a statement: a line that begins with any other goes on with the statement
// above it, as the server reads the whole text.
bool AbreSentencia(QStringView w) {
    static const char* const kAbren[] = {
        "alter",     "backup",   "begin",  "break",      "bulk",    "checkpoint", "close",    "commit",
        "continue",  "create",   "dbcc",   "deallocate", "declare", "delete",     "deny",     "disable",
        "drop",      "enable",   "exec",   "execute",    "fetch",   "goto",       "grant",    "if",
        "insert",    "kill",     "merge",  "open",       "print",   "raiserror",  "readtext", "reconfigure",
        "restore",   "return",   "revoke", "rollback",   "save",    "select",     "set",      "shutdown",
        "throw",     "truncate", "update", "updatetext", "use",     "waitfor",    "while",    "with",
        "writetext", "pragma",   "vacuum", "analyze",    "reindex", "replace",    "attach",   "detach",
        "explain"};
    if (w.size() < 2 || w[0] == u'@' || w[0] == u'#')
        return false;
    // Every word of a text comes here: the first letter rules out most keywords at once.
    const char16_t primera = w[0].unicode() | 0x20;
    for (const char* a : kAbren)
        if (char16_t(a[0]) == primera && Igual(w, a))
            return true;
    return false;
}

// Words after which the statement goes on, whatever begins the next line.
bool PideMas(QStringView w) {
    static const char* const kPiden[] = {
        "all",  "and",    "apply", "as",        "between", "by",    "distinct", "else", "except", "exists",
        "from", "having", "in",    "intersect", "into",    "is",    "join",     "like", "not",    "on",
        "or",   "select", "set",   "then",      "top",     "union", "values",   "when", "where"};
    const char16_t primera = w.isEmpty() ? u'\0' : char16_t(w[0].unicode() | 0x20);
    for (const char* p : kPiden)
        if (char16_t(p[0]) == primera && Igual(w, p))
            return true;
    return false;
}

// What the statement being read still needs before it can end: the statement of an IF or a
// WHILE, the rows of an INSERT, the SET of an UPDATE, the query of a WITH.
enum class Espera : std::uint8_t { Nada, Sentencia, Filas, Asignacion, Consulta };

Espera EsperaDe(QStringView w, bool alPrincipio) {
    if (Igual(w, "if") || Igual(w, "while"))
        return Espera::Sentencia;
    if (Igual(w, "insert"))
        return Espera::Filas;
    if (Igual(w, "update"))
        return Espera::Asignacion;
    if (alPrincipio && Igual(w, "with"))
        return Espera::Consulta;
    return Espera::Nada;
}

bool Satisface(Espera e, QStringView w) {
    switch (e) {
    case Espera::Nada:
        return false;
    case Espera::Sentencia:
        return AbreSentencia(w);
    case Espera::Filas:
        return Igual(w, "values") || Igual(w, "select") || Igual(w, "exec") || Igual(w, "execute") ||
               Igual(w, "default");
    case Espera::Asignacion:
        return Igual(w, "set");
    case Espera::Consulta:
        return Igual(w, "select") || Igual(w, "insert") || Igual(w, "update") || Igual(w, "delete") ||
               Igual(w, "merge");
    }
    return false;
}

// The statement read so far, as far as where it may end.
struct Lectura {
    int profundidad = 0; // parentheses open
    int bloques = 0;     // BEGIN ... END and CASE ... END open
    Espera espera = Espera::Nada;
    const Token* ultimo = nullptr; // its last token that is neither blank nor comment
    bool opcion = false;           // a SET or PRAGMA of an option, whole once it says ON or OFF
};

// The next token from `k` on that is neither blank nor comment (nullptr: none).
const Token* Siguiente(const std::vector<Token>& tokens, size_t k) {
    for (; k < tokens.size(); ++k)
        if (tokens[k].tipo != Tk::Espacio && tokens[k].tipo != Tk::Comentario)
            return &tokens[k];
    return nullptr;
}

bool EsSimbolo(QStringView s, const Token* t, char16_t c) {
    return t && t->tipo == Tk::Simbolo && t->len == 1 && s[t->ini] == c;
}

// "WITH" that begins a query (a name after it), not a table's hints ("WITH (NOLOCK)").
bool EsWithDeConsulta(const std::vector<Token>& tokens, size_t k) {
    const Token* t = Siguiente(tokens, k + 1);
    return t && t->tipo != Tk::Simbolo;
}

// A transaction statement's first word: at a line's start it begins a statement of its own.
bool AbreTransaccion(QStringView s, const std::vector<Token>& tokens, size_t k) {
    const QStringView w = s.sliced(tokens[k].ini, tokens[k].len);
    if (Igual(w, "begin") || Igual(w, "commit") || Igual(w, "rollback"))
        return true;
    const Token* n = Siguiente(tokens, k + 1);
    return Igual(w, "save") && n && n->tipo == Tk::Palabra && EmpiezaCon(s.sliced(n->ini, n->len), "tran");
}

// Whether the statement `l` goes on past a line break, its next token `tokens[k]`.
bool Continua(QStringView s, const Lectura& l, const std::vector<Token>& tokens, size_t k) {
    if (l.profundidad > 0 || l.bloques > 0)
        return true;
    const Token* u = l.ultimo;
    const QStringView ultima = u && u->tipo == Tk::Palabra ? s.sliced(u->ini, u->len) : QStringView();
    if (l.opcion && (Igual(ultima, "on") || Igual(ultima, "off")))
        return false;
    // Unless the statement above awaits one (an IF's, a WHILE's, an ELSE's).
    if (tokens[k].tipo == Tk::Palabra && l.espera != Espera::Sentencia && !Igual(ultima, "else") &&
        AbreTransaccion(s, tokens, k))
        return false;
    if (u) {
        if (u->tipo == Tk::Simbolo && !EsSimbolo(s, u, u')') && !EsSimbolo(s, u, u';'))
            return true;
        if (u->tipo == Tk::Palabra && PideMas(s.sliced(u->ini, u->len)))
            return true;
    }
    const Token& t = tokens[k];
    if (t.tipo != Tk::Palabra)
        return true;
    const QStringView w = s.sliced(t.ini, t.len);
    if (Satisface(l.espera, w))
        return true;
    if (Igual(w, "with"))
        return !EsWithDeConsulta(tokens, k);
    return !AbreSentencia(w);
}

// Reads token `tokens[k]` into the statement `l`.
void Lee(QStringView s, Lectura& l, const std::vector<Token>& tokens, size_t k) {
    const Token& t = tokens[k];
    const bool alPrincipio = !l.ultimo || EsSimbolo(s, l.ultimo, u';');
    l.ultimo = &t;
    if (t.tipo == Tk::Simbolo && t.len == 1) {
        if (s[t.ini] == u'(')
            ++l.profundidad;
        else if (s[t.ini] == u')')
            l.profundidad = std::max(0, l.profundidad - 1);
        return;
    }
    if (t.tipo != Tk::Palabra)
        return;
    const QStringView w = s.sliced(t.ini, t.len);
    if (Igual(w, "case")) {
        ++l.bloques;
    } else if (Igual(w, "end")) {
        l.bloques = std::max(0, l.bloques - 1);
    } else if (Igual(w, "begin")) {
        const Token* n = Siguiente(tokens, k + 1);
        const QStringView sig = n && n->tipo == Tk::Palabra ? s.sliced(n->ini, n->len) : QStringView();
        if (!EmpiezaCon(sig, "tran") && !Igual(sig, "distributed"))
            ++l.bloques;
    }
    if (l.profundidad > 0)
        return;
    const bool sentencia = alPrincipio || l.espera == Espera::Sentencia;
    if (Satisface(l.espera, w))
        l.espera = Espera::Nada;
    if (AbreSentencia(w) && (!Igual(w, "with") || EsWithDeConsulta(tokens, k))) {
        l.espera = EsperaDe(w, alPrincipio);
        // An UPDATE's SET is none.
        if (sentencia)
            l.opcion = Igual(w, "set") || Igual(w, "pragma");
    }
}

} // namespace

QStringList DivideTanda(const QString& tanda) {
    // Read as the statements are: a line break inside a literal, a delimited name or a comment
    // separates nothing, and neither does one inside a statement that goes on on the next line.
    thread_local std::vector<Token> tokens;
    tokens.clear();
    Tokeniza(tanda, tokens);
    QStringList sentencias;
    int ini = 0;
    int corte = -1;    // the first line break after the statement's last token
    int siguiente = 0; // just past the last line break read
    Lectura lectura;
    bool hay = false; // a token since `ini` that is neither blank nor comment
    for (size_t k = 0; k < tokens.size(); ++k) {
        const Token& t = tokens[k];
        if (t.tipo == Tk::Comentario)
            continue;
        if (t.tipo == Tk::Espacio) {
            for (int c = t.ini; c < t.ini + t.len; ++c)
                if (tanda[c] == u'\r' || tanda[c] == u'\n') {
                    if (hay && corte < 0)
                        corte = c;
                    siguiente = c + 1;
                }
            continue;
        }
        if (!hay) {
            ini = siguiente;
        } else if (corte >= 0 && !Continua(tanda, lectura, tokens, k)) {
            sentencias.append(tanda.sliced(ini, corte - ini));
            ini = siguiente;
            lectura = Lectura();
        }
        corte = -1;
        hay = true;
        Lee(tanda, lectura, tokens, k);
    }
    if (hay)
        sentencias.append(corte >= 0 ? tanda.sliced(ini, corte - ini) : tanda.sliced(ini));
    return sentencias;
}
