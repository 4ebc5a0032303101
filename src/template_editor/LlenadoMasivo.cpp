#include "LlenadoMasivo.h"

#include "AccesoDatos.h"
#include "BuscaArticulo.h"
#include "ColumnasArticulos.h"
#include "EtiquetaBalanza.h"
#include "Formatos.h"
#include "FrmVardelio.h"
#include "FuncionesSqlite.h"
#include "Globales.h"
#include "Interaccion.h"
#include "LineasMarcadas.h"
#include "Regional.h"
#include "Registros.h"
#include "RutinaFormulario.h"
#include "Stock.h"
#include "Teclas.h"
#include "TextoCampo.h"
#include "ValoresConfiguracion.h"

#include <QFile>
#include <QGuiApplication>
#include <QScopeGuard>
#include <algorithm>

namespace {

const QString kRutina = QStringLiteral("Especial");
// The file's lines whose articles and balances one query each reads: at most as many articles as
// an IN list holds.
constexpr int kBloqueStock = 500;

// The quantity a line shows: currency precision, then single precision, in the regional format.
QString TextoCantidad(const QVariant& valor) {
    const auto simple = static_cast<float>(UT().TextoAMoneda(UT().ValorCampo(valor)).ADoble());
    return Regional::TextoNumero(static_cast<double>(simple), 7);
}

// Whether the database's collation takes `codigo` for another code exactly when ClaveTexto
// does. The embedded collation folds no ASCII punctuation (A-100 is not A100, 3/8 not 38); a
// server's collation is its own, so that there only letters, digits and blanks are sure.
bool ComparaComoSuClave(const QString& codigo, bool embebida) {
    if (!embebida)
        return ClaveSimple(codigo);
    return std::all_of(codigo.begin(), codigo.end(), [](QChar c) { return c >= u' ' && c <= u'~'; });
}

void Completado() {
    interaccion().MsgBox(QStringLiteral("Proceso Completado!"), Estilo::SoloAceptar,
                         QGuiApplication::applicationDisplayName());
}

// The lines a bulk command did not take or left marked, told once it ended, after where the user
// ended it (`interrupcion`, empty when it ran to its end).
void Avisa(const LineasMarcadas::Aviso& aviso, const QString& encabezado, const QString& interrupcion = {}) {
    QString texto = interrupcion;
    if (!aviso.Vacio())
        texto += (texto.isEmpty() ? QString() : QStringLiteral("\r\n\r\n")) + aviso.Texto(encabezado);
    if (!texto.isEmpty())
        interaccion().MsgBox(texto, Estilo::SoloAceptar | Estilo::Exclamacion, QStringLiteral("Atención"));
}

} // namespace

bool LlenadoMasivo::Renglon(const Paso& paso) {
    std::optional<ErrorSistema> ignorado;
    return Renglon(paso, ignorado);
}

bool LlenadoMasivo::Renglon(const Paso& paso, std::optional<ErrorSistema>& ignorado) {
    ignorado.reset();
    for (;;) {
        try {
            paso();
            return true;
        } catch (const ErrorSistema& e) {
            UT().CursorEspera(false);
            const int respuesta = ErrorFormulario(e, kRutina);
            if (respuesta != Respuesta::Reintentar && respuesta != Respuesta::Ignorar)
                return false;
            UT().CursorEspera(true);
            if (respuesta == Respuesta::Ignorar) {
                ignorado = e;
                return true;
            }
        }
    }
}

// What Cargar writes of an article, read once for all the deposit's balances.
struct LlenadoMasivo::ArticuloConSaldo {
    QString descripcion;
    QString unidad;      // IdUnidad (trimmed): the unit the balances taken are kept in
    QString claveUnidad; // IdUnidad as compared with a balance's unit; null never matches
    bool conUnidad = false;
    bool suspendido = false;
    QString impuestos;
    std::array<QString, 6> banderas; // Exento, UsaSerie, UsaLote, Perecedero, UsaTalle, InsumosPorPorcentaje
};

// While a bulk command runs, the window's other commands are disabled and the wait indication
// is on; both come back as they were, however the command ends.
class LlenadoMasivo::Proceso {
public:
    Proceso(FrmVardelio& f, bool& enProceso)
        : f_(f), enProceso_(enProceso), barra_(f.UtilVox1.Enabled()), cargar_(f.CmdCargar.Enabled()),
          especial_(f.CmdEspecial.Enabled()), despacho_(f.CmdDespacho.Enabled()),
          lista_(f.CmbLista.Enabled()), anclar_(f.ChkAnclar.Enabled()),
          codigoBarra_(f.ChkCodigoBarra.Enabled()),
          mensaje_(f.sbStatusBar.Panels(QStringLiteral("MENSAJE")).Text()) {
        for (size_t i = 0; i < f.TxtFields.size(); ++i)
            campos_[i] = f.TxtFields[i].Enabled();
        Habilita(false);
        enProceso_ = true;
        if (f_.alCambiarProceso)
            f_.alCambiarProceso(true);
        UT().CursorEspera(true);
    }
    ~Proceso() {
        UT().CursorEspera(false);
        enProceso_ = false;
        f_.UtilVox1.setEnabled(barra_);
        f_.CmdCargar.setEnabled(cargar_);
        f_.CmdEspecial.setEnabled(especial_);
        f_.CmdDespacho.setEnabled(despacho_);
        f_.CmbLista.setEnabled(lista_);
        f_.ChkAnclar.setEnabled(anclar_);
        f_.ChkCodigoBarra.setEnabled(codigoBarra_);
        for (size_t i = 0; i < f_.TxtFields.size(); ++i)
            f_.TxtFields[i].setEnabled(campos_[i]);
        f_.sbStatusBar.Panels(QStringLiteral("MENSAJE")).setText(mensaje_);
        if (f_.alCambiarProceso)
            f_.alCambiarProceso(false);
    }
    Proceso(const Proceso&) = delete;
    Proceso& operator=(const Proceso&) = delete;

private:
    void Habilita(bool h) {
        f_.UtilVox1.setEnabled(h);
        f_.CmdCargar.setEnabled(h);
        f_.CmdEspecial.setEnabled(h);
        f_.CmdDespacho.setEnabled(h);
        f_.CmbLista.setEnabled(h);
        f_.ChkAnclar.setEnabled(h);
        f_.ChkCodigoBarra.setEnabled(h);
        for (CajaTexto& c : f_.TxtFields)
            c.setEnabled(h);
    }

    FrmVardelio& f_;
    bool& enProceso_;
    bool barra_, cargar_, especial_, despacho_, lista_, anclar_, codigoBarra_;
    std::array<bool, 5> campos_{};
    QString mensaje_;
};

void LlenadoMasivo::Avance(const QString& accion, int hechas, int total) {
    // The status bar holds every line's count; the window paints it at the pace of its yields.
    QString texto = accion + QLatin1Char(' ') + QString::number(hechas);
    if (total > 0)
        texto += QStringLiteral(" de ") + QString::number(total);
    f_.sbStatusBar.Panels(QStringLiteral("MENSAJE")).setText(texto);
}

void LlenadoMasivo::MuestraProgreso(const QString& accion, int hechas, int total) {
    Avance(accion, hechas, total);
    if (f_.cedeTurno)
        f_.cedeTurno();
}

// ---- Cargar ----

// A positive balance of the deposit, as Cargar writes it.
struct LlenadoMasivo::SaldoLeido {
    QString codigo;          // IdArticulo, trimmed
    QString relleno;         // the code filled to 25, as the master stores it
    QString clave;           // ClaveTexto of `relleno`
    bool sinRelleno = false; // stored otherwise than the master's fill
    QString descripcion;     // the balance's own, trimmed
    QVariant stock;
    QVariant equivalencia;
};

std::vector<LlenadoMasivo::SaldoLeido> LlenadoMasivo::LeeSaldos(const QString& deposito) {
    // Read whole when opened: a fetch that fails fails the opening, which Retry runs again, and
    // the lines' work keeps no read open.
    Registros rs;
    AlmacenStock::AbreSaldosPositivos(deposito, rs);
    const int codigo = rs.IndiceCampo(QStringLiteral("IdArticulo"));
    const int descripcion = rs.IndiceCampo(QStringLiteral("Descripcion"));
    const int stock = rs.IndiceCampo(QStringLiteral("Stock"));
    const int unidad = rs.IndiceCampo(QStringLiteral("Equivalencia"));
    std::vector<SaldoLeido> saldos;
    for (; !rs.Eof(); rs.MoveNext()) {
        SaldoLeido s;
        const QString guardado = TextoCampo(rs, codigo);
        s.codigo = guardado.trimmed();
        s.relleno = UT().RellenaCodigo(s.codigo, 25);
        s.clave = ClaveTexto(s.relleno);
        // Another program may store the code without the master's fill: it names the article all
        // the same.
        s.sinRelleno = guardado != s.relleno && ClaveTexto(guardado) != s.clave;
        s.descripcion = TextoCampoRecortado(rs, descripcion);
        s.stock = rs.Fields(stock);
        s.equivalencia = rs.Fields(unidad);
        saldos.push_back(std::move(s));
    }
    AD().CierraRecordset(rs);
    return saldos;
}

void LlenadoMasivo::TomaArticulos(Registros& rs, QHash<QString, ArticuloConSaldo>& articulos) {
    const int codigo = rs.IndiceCampo(QStringLiteral("IdArticulo"));
    const int descripcion = rs.IndiceCampo(QStringLiteral("Descripcion"));
    const int idUnidad = rs.IndiceCampo(QStringLiteral("IdUnidad"));
    const int impuestos = rs.IndiceCampo(QStringLiteral("Impuestos"));
    static const char* const banderas[6] = {"Exento",     "UsaSerie", "UsaLote",
                                            "Perecedero", "UsaTalle", "InsumosPorPorcentaje"};
    for (; !rs.Eof(); rs.MoveNext()) {
        ArticuloConSaldo a;
        a.descripcion = TextoCampoRecortado(rs, descripcion);
        const QVariant unidad = rs.Fields(idUnidad);
        a.conUnidad = !unidad.isNull();
        a.claveUnidad = ClaveTexto(UT().ValorATexto(unidad));
        // The balance is kept in the base unit: the stock unit beside it would read 144 units
        // as 144 packs.
        a.unidad = UT().ValorATexto(unidad).trimmed();
        a.suspendido = TextoBandera(rs, "SUSPENDIDO") == QLatin1String("-1");
        a.impuestos = TextoCampo(rs, impuestos);
        for (size_t i = 0; i < a.banderas.size(); ++i)
            a.banderas[i] = TextoBandera(rs, banderas[i]);
        articulos.insert(ClaveTexto(TextoCampo(rs, codigo)), a);
    }
    AD().CierraRecordset(rs);
}

void LlenadoMasivo::PoneSaldo(const SaldoLeido& saldo, const ArticuloConSaldo& a, const QString& deposito) {
    Grilla& g = f_.MSFlexGrid2;
    const int fila = g.Rows() - 1;
    g.setRow(fila);
    const auto pone = [&g, fila](int c, const QString& t) { g.setTextMatrix(fila, c, t); };
    pone(col::CodigoArticulo, saldo.codigo);
    pone(col::Descripcion, saldo.descripcion);
    pone(col::Cantidad, TextoCantidad(saldo.stock));
    pone(col::Descripcion, a.descripcion);
    pone(col::Unidad, a.unidad);
    pone(col::Impuestos, a.impuestos);
    static constexpr int columnas[6] = {col::EsExento,     col::PideSerie, col::PideLote,
                                        col::EsPerecedero, col::PideTalle, col::InsumosPorPorcentaje};
    for (size_t i = 0; i < a.banderas.size(); ++i)
        pone(columnas[i], a.banderas[i]);
    if (f_.pEsTransferencia)
        pone(col::Deposito, deposito);
    g.setRows(g.Rows() + 1);
}

bool LlenadoMasivo::Saldos(const QString& textoDeposito, LineasMarcadas::Aviso& aviso) {
    // The field's text may hold anything pasted into it: the store quotes it.
    const QString deposito = UT().RellenaCodigo(textoDeposito.trimmed(), 4);
    std::vector<SaldoLeido> saldos;
    // Ignored, the balances were not read: as a deposit without any.
    if (!Renglon([&] { saldos = LeeSaldos(deposito); }) || saldos.empty())
        return false;
    // One query for the articles of every balance: a look-up per balance would cost a round trip
    // per line of a warehouse of tens of thousands of articles. Ignored, no balance has one.
    QHash<QString, ArticuloConSaldo> articulos;
    bool conArticulos = false;
    if (!Renglon([&] {
            Registros rs;
            AlmacenStock::AbreArticulosConSaldo(deposito, rs);
            articulos.clear();
            TomaArticulos(rs, articulos);
            conArticulos = true;
        }))
        return false;
    const SinRedibujo sinRedibujo(f_.MSFlexGrid2);
    const int total = int(saldos.size());
    QSet<QString> buscados; // codes stored without the fill, looked up by the filled one
    QSet<QString> sinLeer;  // and those whose look-up was ignored
    bool sigue = true;
    for (size_t i = 0; sigue && i < saldos.size(); ++i) {
        const SaldoLeido& saldo = saldos[i];
        // A code stored without the fill is the master's article all the same, looked up by it.
        if (conArticulos && saldo.sinRelleno && !buscados.contains(saldo.clave)) {
            buscados.insert(saldo.clave);
            bool leido = false;
            sigue = Renglon([&] {
                Registros rs;
                AlmacenStock::AbreArticuloDeSaldo(saldo.relleno, rs);
                TomaArticulos(rs, articulos);
                leido = true;
            });
            if (!leido)
                sinLeer.insert(saldo.clave);
        }
        if (sigue)
            sigue = Renglon([&] {
                if (!conArticulos || sinLeer.contains(saldo.clave)) {
                    aviso.Agrega(QStringLiteral("Artículo ") + saldo.codigo,
                                 QStringLiteral("no se pudo leer"));
                    return;
                }
                const auto a = articulos.constFind(saldo.clave);
                // A balance in another unit than the article's base unit, or of an article the
                // master lacks, is no line; a suspended article is refused as typing refuses it.
                if (a == articulos.cend() || !a->conUnidad || saldo.equivalencia.isNull() ||
                    a->claveUnidad != ClaveTexto(UT().ValorATexto(saldo.equivalencia)))
                    return;
                if (a->suspendido)
                    aviso.Agrega(QStringLiteral("Artículo ") + saldo.codigo, QStringLiteral("dado de baja"));
                else
                    PoneSaldo(saldo, *a, textoDeposito);
            });
        MuestraProgreso(QStringLiteral("Cargando stock:"), int(i) + 1, total);
    }
    return sigue;
}

void LlenadoMasivo::LlenaConSaldos(const QString& textoDeposito) {
    const Proceso proceso(f_, enProceso_);
    LineasMarcadas::Aviso aviso;
    if (Saldos(textoDeposito, aviso))
        Completado();
    Avisa(aviso, QStringLiteral("Estos artículos del depósito no se cargaron:"));
}

// ---- Importar ----

void LlenadoMasivo::LeeAdelante(LectorImportacion adelante, int lineas) {
    stockImportado_.reset();
    maestroImportado_.reset();
    StockImportado s;
    MaestroImportado m;
    QStringList codigos;    // every line's article, for its balances
    QStringList delMaestro; // those a line looks up by its code (a label's, the search reads)
    for (int n = 0; n < lineas; ++n) {
        if (n > 0 && !adelante.Siguiente())
            break;
        try {
            const std::optional<LineaImportada> linea = adelante.Linea();
            if (!linea)
                continue;
            QString codigo = linea->codigo;
            // A label's article as its digits give it; a code found otherwise asks at its line.
            if (linea->etiqueta)
                if (const auto e = LeeEtiquetaBalanza(codigo, gTipoEAN, gDecimalesEAN); e && e->decodificada)
                    codigo = e->codigo;
            if (codigo.trimmed().isEmpty())
                continue;
            const QString relleno = UT().RellenaCodigo(codigo.trimmed(), 25);
            const QString clave = ClaveTexto(relleno);
            if (!linea->etiqueta && !m.pedidos.contains(clave)) {
                m.pedidos.insert(clave);
                delMaestro << relleno;
            }
            if (!s.articulos.contains(clave)) {
                s.articulos.insert(clave);
                codigos << relleno;
            }
        } catch (const ErrorSistema&) {
            // The line reports it when its turn comes.
        }
    }
    // Lines of codes (no labels) read their articles and balances through the same lists.
    const bool conSaldos = !codigos.isEmpty() && !gUsaStockUdKg;
    const bool mismas = delMaestro == codigos;
    const QStringList listas = conSaldos || mismas ? AlmacenStock::ListasIn(codigos) : QStringList();
    if (!delMaestro.isEmpty()) {
        try {
            LeeMaestro(mismas ? listas : AlmacenStock::ListasIn(delMaestro), delMaestro, m);
            maestroImportado_ = std::move(m);
        } catch (const ErrorSistema&) {
            // Not read: each line asks, and reports what fails.
        }
    }
    // Weighed units count elsewhere: each line asks.
    if (!conSaldos)
        return;
    try {
        for (const QString& lista : listas) {
            if (depositoImportado_.trimmed().isEmpty())
                AlmacenStock::LeeSaldosTotales(lista, s.saldos);
            else
                AlmacenStock::LeeSaldos(depositoImportado_, lista, s.saldos);
        }
        stockImportado_ = std::move(s);
    } catch (const ErrorSistema&) {
        // Likewise.
    }
}

void LlenadoMasivo::LeeMaestro(const QStringList& listas, const QStringList& codigos, MaestroImportado& m) {
    // A code that may be another key's equal under the collation (Nº5 is NO5), asked or returned,
    // leaves the block's codes the list did not return to the database's own pairing.
    const bool embebida = AD().TextoProveedor() == QLatin1String("SQLite");
    bool otrasLetras = false;
    for (const QString& lista : listas) {
        Registros rs;
        AlmacenStock::AbreArticulos(lista, rs);
        for (; !rs.Eof(); rs.MoveNext()) {
            const QString guardado = TextoCampo(rs, "IdArticulo");
            otrasLetras = otrasLetras || !ComparaComoSuClave(guardado, embebida);
            m.leidos.insert(ClaveTexto(guardado), ArticuloDe(rs, guardado, "IdUnidad"));
        }
        AD().CierraRecordset(rs);
    }
    QStringList dudosos;
    for (const QString& relleno : codigos)
        if (const QString clave = ClaveTexto(relleno);
            !m.leidos.contains(clave) && (otrasLetras || !ComparaComoSuClave(relleno, embebida))) {
            m.porColacion.insert(clave);
            dudosos << relleno;
        }
    try {
        LeeNombrados(dudosos, m);
    } catch (const ErrorSistema&) {
        // Not read: each of them asks at its line.
    }
}

void LlenadoMasivo::LeeNombrados(const QStringList& dudosos, MaestroImportado& m) {
    QHash<QString, ArticuloImportado> nombrados;
    for (qsizetype desde = 0; desde < dudosos.size(); desde += kBloqueStock) {
        const QStringList parte = dudosos.mid(desde, kBloqueStock);
        Registros rs;
        AlmacenStock::AbreArticulosNombrados(parte, rs);
        for (; !rs.Eof(); rs.MoveNext()) {
            bool numero = false;
            const qsizetype i = rs.Fields(QLatin1String(AlmacenStock::kPosicionCodigo)).toLongLong(&numero);
            if (numero && i >= 0 && i < parte.size())
                nombrados.insert(ClaveTexto(parte[i]),
                                 ArticuloDe(rs, TextoCampo(rs, "IdArticulo"), "IdUnidad"));
        }
        AD().CierraRecordset(rs);
    }
    // Whole or not at all: a code none named is no article.
    m.leidos.insert(nombrados);
    m.porColacion.clear();
}

bool LlenadoMasivo::SaldoImportado(const QString& deposito, const QString& articulo, const QString& unidad,
                                   double& saldo) const {
    if (!saldoLinea_ || saldoLinea_->deposito != ClaveTexto(UT().RellenaCodigo(deposito.trimmed(), 4)) ||
        saldoLinea_->articulo != ClaveTexto(UT().RellenaCodigo(articulo.trimmed(), 25)) ||
        saldoLinea_->unidad != ClaveTexto(UT().RellenaCodigo(unidad.trimmed(), 4)))
        return false;
    saldo = saldoLinea_->saldo;
    return true;
}

void LlenadoMasivo::LeeSaldoLinea(const QString& codigo, const ArticuloImportado& articulo) {
    SaldoLinea l{depositoImportado_, UT().RellenaCodigo(codigo.trimmed(), 25),
                 UT().RellenaCodigo(articulo.unidad, 4)};
    // The block holds the balances of the articles its codes named, by their stored codes; no
    // balance reads as none, as the query's empty result does.
    if (stockImportado_ && stockImportado_->articulos.contains(ClaveTexto(articulo.codigo)))
        l.saldo = stockImportado_->saldos.value(AlmacenStock::ClaveSaldo(articulo.codigo, l.unidad), 0.0);
    else
        l.saldo = SaldoStock(l.deposito, l.articulo, l.unidad);
    saldoLinea_ = SaldoLinea{ClaveTexto(l.deposito), ClaveTexto(l.articulo), ClaveTexto(l.unidad), l.saldo};
}

namespace {

// Why a file line was not taken or was marked, or how its quantity was taken otherwise than
// written; empty when it went in as it came.
QString Motivo(bool existe, const LineaImportada& linea) {
    QStringList por;
    if (!existe)
        por << QStringLiteral("el artículo no existe");
    if (!linea.cantidadDudosa.isEmpty())
        por << QStringLiteral("la cantidad \"") + linea.cantidadDudosa +
                   QStringLiteral("\" es dudosa: la línea tiene más campos que los de su formato");
    else if (!linea.cantidadNumero)
        por << QStringLiteral("la cantidad \"") + linea.cantidadArchivo +
                   QStringLiteral("\" no es un número");
    QString motivo =
        por.isEmpty() ? QString() : por.join(QStringLiteral(" y ")) + QStringLiteral("; quedó marcada");
    // The sign of a quantity taken as a number went when the line was read, whatever else marks it.
    if (linea.negativa && linea.cantidadNumero && linea.cantidadDudosa.isEmpty())
        motivo += (motivo.isEmpty() ? QString() : QStringLiteral("; ")) + QStringLiteral("la cantidad -") +
                  linea.cantidad + QStringLiteral(" se tomó como ") + linea.cantidad +
                  QStringLiteral(": las líneas no llevan signo");
    return motivo;
}

// A quantity that is no number or in doubt stays as the file wrote it, for the user to correct.
QString CantidadEscrita(const LineaImportada& linea) {
    if (!linea.cantidadDudosa.isEmpty())
        return linea.cantidadDudosa;
    return linea.cantidadNumero ? linea.cantidad : linea.cantidadArchivo;
}

// A line whose quantity the user is to give: marked, and held in doubt where the file left it so.
void MarcaCantidad(Grilla& g, int fila, const LineaImportada& linea) {
    if (linea.cantidadDudosa.isEmpty())
        LineasMarcadas::Marca(g, fila);
    else
        LineasMarcadas::MarcaCantidadDudosa(g, fila);
}

} // namespace

void LlenadoMasivo::MarcaInexistente(int fila, const QString& descripcion) {
    Grilla& g = f_.MSFlexGrid2;
    g.setTextMatrix(fila, col::Descripcion, descripcion);
    g.setTextMatrix(fila, col::Unidad, LineasMarcadas::Inexistente());
    g.setRow(fila);
    g.setCol(col::Descripcion);
    g.setCellBackColor(LineasMarcadas::ColorMarca);
    // The marked line stays; the next line of the file goes to a new row.
    g.setRows(g.Rows() + 1);
}

void LlenadoMasivo::ComprometeCantidad(int fila, const QString& cantidad) {
    Grilla& g = f_.MSFlexGrid2;
    g.setTextMatrix(fila, col::Cantidad, cantidad);
    f_.MueveCelda(fila, col::Cantidad);
    f_.MSFlexGrid2_DblClick();
    f_.txtEdit2.setText(UT().TextoAMoneda(cantidad).EsCero() ? QStringLiteral("1") : cantidad);
    f_.txtEdit2_Change();
    qint16 enter = tecla::Enter;
    f_.txtEdit2_KeyDown(enter);
    if (g.Rows() - 1 != fila)
        return;
    // Refused (its message shown): the line keeps what the file gave, and the next one does not
    // overwrite it.
    f_.txtEdit2.setVisible(false);
    if (f_.Foco().Actual() == QLatin1String("txtEdit2"))
        f_.Foco().SetFocus(QStringLiteral("MSFlexGrid2"));
    g.setRows(g.Rows() + 1);
}

bool LlenadoMasivo::LeeArticuloImportado(const QString& codigo, ArticuloImportado& articulo) {
    const QString clave = ClaveTexto(UT().RellenaCodigo(codigo.trimmed(), 25));
    MaestroImportado* m =
        maestroImportado_ && maestroImportado_->pedidos.contains(clave) ? &*maestroImportado_ : nullptr;
    if (m) {
        const auto leido = m->leidos.constFind(clave);
        if (leido != m->leidos.cend()) {
            articulo = *leido;
            return true;
        }
        if (!m->porColacion.contains(clave))
            return false;
    }
    Registros rs;
    // The code comes from a file: the store quotes it.
    AlmacenStock::AbreArticulo(codigo, rs);
    const bool existe = !rs.Eof();
    if (existe)
        articulo = ArticuloDe(rs, TextoCampo(rs, "IdArticulo"), "IdUnidad");
    AD().CierraRecordset(rs);
    // The block's lines of the same code take this answer.
    if (m) {
        m->porColacion.remove(clave);
        if (existe)
            m->leidos.insert(clave, articulo);
    }
    return existe;
}

LlenadoMasivo::ArticuloImportado LlenadoMasivo::ArticuloDe(const Registros& rs, const QString& codigo,
                                                           const char* campoUnidad) {
    return {codigo, TextoCampoRecortado(rs, "Descripcion"), TextoCampoRecortado(rs, campoUnidad),
            TextoCampoRecortado(rs, "Costo"), TextoBandera(rs, "SUSPENDIDO") == QLatin1String("-1")};
}

QString LlenadoMasivo::ImportaLinea(const LineaImportada& linea) {
    Grilla& g = f_.MSFlexGrid2;
    const int fila = g.Rows() - 1;
    g.setRow(fila);
    QString codigo = linea.codigo;
    const bool dudosa = !linea.cantidadDudosa.isEmpty();
    QString cantidad = CantidadEscrita(linea);
    QString descripcion = linea.descripcion;
    const bool porCodigoBarra = f_.ChkCodigoBarra.Value() == 1;
    // A label's article as its search read it.
    ArticuloImportado delaEtiqueta;
    const auto busca = [&](QString& buscado, QString& hallada, double& deEtiqueta) {
        Registros rs;
        bool modo = porCodigoBarra;
        QString udBase;
        QString prefijo;
        Moneda importe;
        qint16 aviso = 0;
        const bool hallado = BuscaArticulo(buscado, rs, true, modo, hallada, QString(), udBase, QString(),
                                           deEtiqueta, importe, prefijo, QString(), aviso);
        if (hallado && linea.etiqueta && !rs.Eof())
            delaEtiqueta = ArticuloDe(rs, TextoCampo(rs, "IdArticulo"), "UDBASE");
        AD().CierraRecordset(rs);
        return hallado;
    };
    if (linea.etiqueta) {
        // A scale label (or any code the search reads): the article and the label's quantity.
        QString buscado = codigo;
        double deEtiqueta = 0;
        if (!busca(buscado, descripcion, deEtiqueta)) {
            g.setTextMatrix(fila, col::CodigoArticulo, codigo.trimmed());
            g.setTextMatrix(fila, col::Cantidad, QStringLiteral("0"));
            MarcaInexistente(fila, QString());
            return Motivo(false, linea);
        }
        codigo = buscado.trimmed();
        cantidad = Regional::TextoNumero(static_cast<double>(static_cast<float>(deEtiqueta)), 7);
    }
    // A label's article stored under the very code looked up is the row the search just read.
    if (delaEtiqueta.codigo.isEmpty() || delaEtiqueta.codigo != UT().RellenaCodigo(codigo.trimmed(), 25)) {
        if (!LeeArticuloImportado(codigo, delaEtiqueta)) {
            g.setTextMatrix(fila, col::CodigoArticulo, codigo.trimmed());
            g.setTextMatrix(fila, col::Cantidad, cantidad);
            MarcaInexistente(fila, descripcion.trimmed());
            MarcaCantidad(g, fila, linea);
            return Motivo(false, linea);
        }
    }
    // Typing refuses a suspended article: the file's line is not taken either.
    if (delaEtiqueta.suspendido)
        return QStringLiteral("el artículo fue dado de baja; no se tomó");
    // What the line reads comes before what it writes: a failing read leaves its row as it was.
    QString descripcionLinea = descripcion.trimmed();
    if (descripcionLinea.isEmpty() && !linea.etiqueta) {
        // Outside bar-code mode the search would find this same article by its code first: its
        // description is the one just read.
        QString buscado = codigo.trimmed();
        double deEtiqueta = 0;
        if (!porCodigoBarra)
            descripcionLinea = delaEtiqueta.descripcion;
        else if (QString hallada; busca(buscado, hallada, deEtiqueta))
            descripcionLinea = hallada.trimmed();
    }
    if (linea.cantidadNumero && !dudosa)
        LeeSaldoLinea(codigo, delaEtiqueta);
    g.setTextMatrix(fila, col::Cantidad, cantidad);
    g.setTextMatrix(fila, col::Unidad, delaEtiqueta.unidad);
    g.setTextMatrix(fila, col::Importe, delaEtiqueta.costo);
    g.setTextMatrix(fila, col::CodigoArticulo, codigo.trimmed());
    g.setTextMatrix(fila, col::Descripcion, descripcionLinea);
    if (!linea.cantidadNumero || dudosa) {
        // Never committed as 1 or as a part of what was written: the line keeps its article,
        // marked, and the next goes below.
        MarcaCantidad(g, fila, linea);
        g.setRows(g.Rows() + 1);
        return Motivo(true, linea);
    }
    ComprometeCantidad(fila, cantidad);
    return Motivo(true, linea);
}

namespace {

// What the end box tells of a file line not taken as written (none for a line taken as it came
// or for an empty one); true when the line named a code without its layout's separator.
bool AnotaLinea(LineasMarcadas::Aviso& aviso, const LectorImportacion& lector,
                const std::optional<LineaImportada>& linea, const QString& motivo,
                const std::optional<ErrorSistema>& ignorado) {
    const auto donde = [&](const QString& codigo) {
        return QStringLiteral("Línea %1 (%2)").arg(lector.NumeroLinea()).arg(codigo);
    };
    if (ignorado) {
        aviso.Agrega(donde(linea ? linea->codigo : lector.CodigoEscrito()),
                     QStringLiteral("se omitió tras el error (%1) %2")
                         .arg(ignorado->Numero())
                         .arg(ignorado->Descripcion()));
    } else if (linea) {
        if (!motivo.isEmpty())
            aviso.Agrega(donde(linea->codigo), motivo);
    } else if (lector.SinSeparador()) {
        aviso.Agrega(donde(lector.CodigoEscrito()),
                     QStringLiteral("la línea no tiene el separador de su formato; no se tomó"));
        return true;
    }
    return false;
}

} // namespace

bool LlenadoMasivo::Archivo(const QString& ruta, const FormatoImportacion& formato,
                            LineasMarcadas::Aviso& aviso, QString& cierre) {
    QByteArray contenido;
    const bool leido = Renglon([&] {
        QFile archivo(ruta);
        if (!archivo.open(QIODevice::ReadOnly))
            throw ErrorSistema(53, QStringLiteral("No se encontró el archivo: ") + ruta, kRutina);
        contenido = archivo.readAll();
        if (archivo.error() != QFileDevice::NoError)
            throw ErrorSistema(75, QStringLiteral("Error de acceso a la ruta o el archivo: ") + ruta,
                               kRutina);
    });
    if (!leido)
        return false;
    LectorImportacion lector(contenido, formato);
    contenido.clear();
    const auto sinStock = qScopeGuard([this] {
        stockImportado_.reset();
        maestroImportado_.reset();
        saldoLinea_.reset();
    });
    Grilla& g = f_.MSFlexGrid2;
    const int primeraFila = g.Rows() - 1;
    int conStockHasta = 0;
    bool conSeparador = false;
    bool sinSeparador = false;
    while (lector.Siguiente()) {
        if (lector.NumeroLinea() > conStockHasta) {
            LeeAdelante(lector, kBloqueStock);
            conStockHasta = lector.NumeroLinea() + kBloqueStock - 1;
        }
        // The count names the line being read, also under its error box.
        Avance(QStringLiteral("Importando línea"), lector.NumeroLinea(), lector.TotalLineas());
        std::optional<LineaImportada> linea;
        QString motivo;
        std::optional<ErrorSistema> ignorado;
        const int fila = g.Rows() - 1;
        // The line's own routines report what fails in them too: leaving one of their boxes
        // ends the import as leaving the line's does.
        const quint64 abandonos = Abandonos();
        const bool sigue = Renglon(
            [&] {
                linea.reset();
                motivo.clear();
                saldoLinea_.reset();
                linea = lector.Linea();
                if (linea)
                    motivo = ImportaLinea(*linea);
            },
            ignorado);
        if (!sigue || Abandonos() != abandonos) {
            cierre = QStringLiteral("Se interrumpió la importación en la línea %1 de %2 del archivo.\r\n"
                                    "Líneas tomadas hasta allí: %3.")
                         .arg(lector.NumeroLinea())
                         .arg(lector.TotalLineas())
                         .arg(g.Rows() - 1 - primeraFila);
            return false;
        }
        // Skipped after an error: nothing of it stays on the row the next line takes.
        if (ignorado && g.Rows() - 1 == fila)
            LimpiaFilaGrilla(g, fila, 0);
        conSeparador = conSeparador || lector.ConSeparador();
        sinSeparador = AnotaLinea(aviso, lector, linea, motivo, ignorado) || sinSeparador;
        // A skipped line costs no yield.
        if (linea && f_.cedeTurno)
            f_.cedeTurno();
    }
    // The count ends at the file's last line, also when that line was skipped.
    if (lector.TotalLineas() > 0)
        MuestraProgreso(QStringLiteral("Importando línea"), lector.TotalLineas(), lector.TotalLineas());
    if (sinSeparador && !conSeparador) {
        cierre = QStringLiteral("Ninguna línea del archivo tiene el separador de su formato, \"%1\": no se "
                                "tomó ninguna.")
                     .arg(formato.texto);
        return false;
    }
    return true;
}

void LlenadoMasivo::LlenaConArchivo(const QString& ruta, const FormatoImportacion& formato,
                                    const QString& textoDeposito) {
    const Proceso proceso(f_, enProceso_);
    // The lines' deposit, as their editor asks for it (blank: every deposit).
    depositoImportado_ = UT().RellenaCodigo(textoDeposito.trimmed(), 4);
    LineasMarcadas::Aviso aviso;
    QString cierre;
    if (Archivo(ruta, formato, aviso, cierre))
        Completado();
    Avisa(aviso, QStringLiteral("Estas líneas del archivo no se tomaron o quedaron marcadas:"), cierre);
}
