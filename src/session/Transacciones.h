#pragma once

#include "ErrorSistema.h"

#include <QString>

// Commits every transaction still open on AD()'s connection: reads its depth
// (AccesoDatos::ProfundidadTransaccion) and sends "COMMIT TRANSACTION" once per level. After a commit that
// leaves errors on the connection the first one's description is shown (OK, the program's title) and the next
// commit is still sent. Nothing reaches the caller; when the count cannot be read nothing is
// committed.
void ConfirmaTransacciones();

// What became of the transaction a caller held around a text the database refused.
enum class FinLlamador {
    Sigue,       // open, with what it had before the text
    Cerrada,     // the caller had ended it before the text, of which nothing was sent
    Deshecha,    // ended, by the database or by the undo: nothing of it stayed
    Desconocida, // its depth could not be read
};

// Undoes what a refused text left on AD()'s connection. Alone (`nivelLlamador` 0), its own
// transaction: "ROLLBACK TRANSACTION". Inside a transaction of the caller's (its depth), decided
// by the depth the database tells now: back to savepoint `punto`, taken before the text
// (`guardado`), and the levels the text opened committed, so that the caller's transaction stays
// as it was; where the depth fell below the caller's, ended (Cerrada when the savepoint was
// refused, so the text never ran); a depth that cannot be read still goes back to the savepoint
// first, and is read again after it; where going back is refused or the depth stays unread,
// rolled back whole, so that nothing half of it can be committed later. Nothing reaches the
// caller; the connection's error list is emptied.
FinLlamador DeshaceTexto(const QString& punto, int nivelLlamador, bool guardado);

// The one sentence every road adds to a refusal that ended the caller's transaction (Deshecha),
// or whose depth could not be read after it (Desconocida); empty for the others.
QString PalabrasFinLlamador(FinLlamador fin);

// The caller's transaction around a road of the program (a numbering, an entry number, a
// posting): its depth when the road begins, read once (no statement on the embedded engine; a
// road inside another takes the outer one's), so that a refusal that ended it says so. Lives on
// the stack, innermost last.
class TransaccionDelLlamador {
public:
    // Reads the depth (none read is taken as no transaction), or takes the outer road's.
    TransaccionDelLlamador();
    // The depth as the road read it itself.
    explicit TransaccionDelLlamador(int nivel);
    ~TransaccionDelLlamador();
    TransaccionDelLlamador(const TransaccionDelLlamador&) = delete;
    TransaccionDelLlamador& operator=(const TransaccionDelLlamador&) = delete;

    // `e`, its words ended by PalabrasFinLlamador when, inside the current road's transaction, the
    // depth is now below it or can no longer be read; as it came otherwise, and outside any road.
    static ErrorSistema Explica(const ErrorSistema& e);

private:
    int nivel_;
    const TransaccionDelLlamador* anterior_;
};

#include <QDateTime>

// The database server's date and time, to the second ("select  getDate() as fecha"). When the
// query fails or answers no row: FechaRespaldoServidor().
QDateTime FechaServidor();
// The date that stands in for the server's: FECHAOPERHASTA when UTILIZARFECHADIA is on and
// that setting is a valid date, else the workstation's date and time (never a null date).
QDateTime FechaRespaldoServidor();
