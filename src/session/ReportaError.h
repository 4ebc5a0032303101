#pragma once

#include "ErrorSistema.h"
#include "Interaccion.h"

#include <QDateTime>
#include <QString>

// The program's executable name without folder or extension (the process name of the error
// table and the access log).
QString NombreEjecutable();

// Shows the error with Abort, Retry and Ignore (or `botones`) and the stop icon, appends one
// line to CVERR.LOG and returns the answer (4 retry, 5 next statement, other leave, counted by
// AnotaRespuesta). An error number 0 gives 0 and shows nothing. Never raises: a log that cannot
// be written costs only the line.
int ReportaError(const ErrorSistema& error, int botones = Estilo::AbortarReintentarIgnorar | Estilo::Critico,
                 const QString& rutina = {});

// Writes one row into AUX_ERR on AD(): process (an empty one becomes the executable name,
// also in the caller's variable), date, error number, description cut to 250 characters, the
// SQL text whole, machine and database user. Never raises.
void RegistraErrorBD(const QString& sql, QString& proceso, qint32 numero, const QString& descripcion);

// The folder of CVERR.LOG: the variable "tmp" when "temp" is not empty, else the machine's
// fallback folder; always ending in one separator.
QString CarpetaRegistroErrores();

// One line of CVERR.LOG without its line end.
QString LineaRegistroErrores(const QDateTime& momento, const QString& rutina, const QString& mensaje,
                             int respuesta);

// Appends that line, at this moment, to CVERR.LOG. Never raises: a log that cannot be written
// costs only the line.
void AnotaRegistroErrores(const QString& rutina, const QString& mensaje, int respuesta);

// The last guard where a window's events reach its form: a failure that a handler let through is
// told and logged as every other failure is (Retry runs the handler again), and the window goes
// on, for no exception may cross Qt's event loop. A box that fails itself leaves its line in the log.
template <class F> void Resguarda(const QString& rutina, F&& accion) {
    const auto paso = [&accion] {
        try {
            accion();
        } catch (const std::exception&) {
            throw;
        } catch (...) {
            // Thrown by no code of the program's: all that is known of it is that it came.
            throw ErrorSistema(-1, QStringLiteral("Error no previsto"));
        }
    };
    AtajaErrores(
        [&] {
            EjecutaPaso(paso, [&rutina](const ErrorSistema& e) {
                return ReportaError(e, Estilo::AbortarReintentarIgnorar | Estilo::Critico, rutina);
            });
        },
        [&rutina](const ErrorSistema&) {
            AnotaRegistroErrores(rutina, QStringLiteral("Error no previsto al informar un error"), 0);
        });
}
