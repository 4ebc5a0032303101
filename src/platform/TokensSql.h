#pragma once

// The tokens of a statement, shared by the translation and the division of a batch (the data
// layer's own; not for callers).

#include <QStringView>
#include <cstdint>
#include <vector>

namespace tokens_sql {

enum class Tk : std::uint8_t { Espacio, Comentario, Cadena, CadenaN, Palabra, Delimitado, Numero, Simbolo };

struct Token {
    Tk tipo;
    int ini;
    int len;
};

// The text's tokens, in order, appended to `out`: "--" and "/* */" comments (nested as the server
// nests them), literals and delimited names whole; the rewrite works on these in a single pass.
void Tokeniza(QStringView s, std::vector<Token>& out);

// Case-insensitive comparison with an ASCII keyword written in lower case.
inline bool Igual(QStringView a, const char* kw) {
    qsizetype i = 0;
    for (; kw[i] != '\0'; ++i) {
        if (i >= a.size())
            return false;
        char16_t c = a[i].unicode();
        if (c >= u'A' && c <= u'Z')
            c = char16_t(c + 32);
        if (c != char16_t(kw[i]))
            return false;
    }
    return i == a.size();
}

inline bool EmpiezaCon(QStringView a, const char* kw) {
    qsizetype i = 0;
    for (; kw[i] != '\0'; ++i)
        if (i >= a.size())
            return false;
    return Igual(a.first(i), kw);
}

} // namespace tokens_sql
