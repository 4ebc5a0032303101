#pragma once

#include "AlmacenStock.h"
#include "ErrorSistema.h"
#include "Importacion.h"
#include "LineasMarcadas.h"
#include "Registros.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <optional>
#include <vector>

class FrmVardelio;

// The bulk commands' work on the editor's lines: the whole stock of a deposit (Cargar) and the
// lines of a text file (Importar), each line taken as typing would take it. While one runs, the
// window's other commands are disabled and the wait indication is on, its progress shows in the
// status bar and it yields after every line; when it ends the user is told what it left out or
// marked. A failing line is reported under "Especial": Retry runs the line again, Ignore skips
// it, any other answer (there or in a box the line's own routines show) ends the command with
// what was done. It works on the window's public controls and handlers.
class LlenadoMasivo {
public:
    explicit LlenadoMasivo(FrmVardelio& ventana) : f_(ventana) {}

    // Cargar: every positive balance of the deposit as the field holds it, written in the unit
    // it is kept in (the article's base unit), after the grid's last row; a suspended article
    // is left out and told. A balance names its article by the code filled as the master
    // stores it, also when stored without the fill.
    void LlenaConSaldos(const QString& textoDeposito);
    // Importar: each line of the file, in the site's layout, added after the grid's last row as
    // if typed. An unknown article or a quantity that is no number stays marked, a suspended
    // article is left out. Ended by the user, it says at which file line and how many lines
    // it took. A line's stock is its deposit's: the header's, as the field holds it.
    void LlenaConArchivo(const QString& ruta, const FormatoImportacion& formato,
                         const QString& textoDeposito);
    bool EnProceso() const { return enProceso_; }

    // While a file is imported, the balance of the line being entered in its deposit (what
    // opening its editor shows), read by the import itself: false for any other line, which
    // asks the database as typing does.
    bool SaldoImportado(const QString& deposito, const QString& articulo, const QString& unidad,
                        double& saldo) const;

    // Runs one step of a bulk command: a failure is reported with the wait indication off;
    // Retry runs it again, Ignore skips it. False when the user ended the command.
    static bool Renglon(const Paso& paso);
    // As above; `ignorado` then holds the failure of a step the user skipped with Ignore.
    static bool Renglon(const Paso& paso, std::optional<ErrorSistema>& ignorado);

private:
    class Proceso;
    struct ArticuloConSaldo;
    struct SaldoLeido;
    // What the import reads of an article.
    struct ArticuloImportado {
        QString codigo; // as stored, with its fill blanks
        QString descripcion;
        QString unidad;
        QString costo;
        bool suspendido = false;
    };
    struct StockImportado {
        QSet<QString> articulos;
        AlmacenStock::Saldos saldos;
    };
    // The master rows of the codes asked (by ClaveTexto of the code filled to 25): a code asked
    // and not found names no article, unless the collation may take it for another key than
    // its own (porColacion) and the block's pairing of such codes was not read: that one asks
    // by its own statement, once.
    struct MaestroImportado {
        QSet<QString> pedidos;
        QHash<QString, ArticuloImportado> leidos;
        QSet<QString> porColacion;
    };
    // The balance the import read for the line being entered (keys as ClaveTexto, filled).
    struct SaldoLinea {
        QString deposito, articulo, unidad;
        double saldo = 0;
    };

    void MuestraProgreso(const QString& accion, int hechas, int total);
    // The same count, without yielding.
    void Avance(const QString& accion, int hechas, int total);
    // Cargar's lines; false when there was no balance or the user ended it.
    bool Saldos(const QString& textoDeposito, LineasMarcadas::Aviso& aviso);
    static std::vector<SaldoLeido> LeeSaldos(const QString& deposito);
    // The master rows of `rs` into `articulos`, by their code; closes `rs`.
    static void TomaArticulos(Registros& rs, QHash<QString, ArticuloConSaldo>& articulos);
    void PoneSaldo(const SaldoLeido& saldo, const ArticuloConSaldo& articulo, const QString& deposito);
    // Importar's lines; false when the file could not be read, the user ended it or no line of
    // the file held the layout's separator: `cierre` then says how far it got or why nothing
    // was taken.
    bool Archivo(const QString& ruta, const FormatoImportacion& formato, LineasMarcadas::Aviso& aviso,
                 QString& cierre);
    // Why the line was not taken or was marked; empty when it went in as typed.
    QString ImportaLinea(const LineaImportada& linea);
    // The article a file line names, by its code, as the line's own look-up finds it; false
    // when there is none.
    bool LeeArticuloImportado(const QString& codigo, ArticuloImportado& articulo);
    // The balance of the line about to be entered, as its editor will ask for it: the block's
    // for its stored article, else by the line's own statement.
    void LeeSaldoLinea(const QString& codigo, const ArticuloImportado& articulo);
    static ArticuloImportado ArticuloDe(const Registros& rs, const QString& codigo, const char* campoUnidad);
    void MarcaInexistente(int fila, const QString& descripcion);
    void ComprometeCantidad(int fila, const QString& cantidad);
    // The articles and balances of the next `lines` lines of the file, each read once.
    void LeeAdelante(LectorImportacion adelante, int lineas);
    // The master rows of the IN lists `listas` of `codigos` (filled to 25) into `m`.
    static void LeeMaestro(const QStringList& listas, const QStringList& codigos, MaestroImportado& m);
    // The master rows that the codes `dudosos` (filled to 25) name under the database's collation,
    // in one statement for the block: every code left to it is then answered.
    static void LeeNombrados(const QStringList& dudosos, MaestroImportado& m);

    FrmVardelio& f_;
    bool enProceso_ = false;
    std::optional<StockImportado> stockImportado_;
    std::optional<MaestroImportado> maestroImportado_;
    std::optional<SaldoLinea> saldoLinea_;
    QString depositoImportado_; // filled to 4; blank: every deposit
};
