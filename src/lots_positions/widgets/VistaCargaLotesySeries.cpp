/*
 * Shows the lots-and-series form as a modal line dialog. The constructor wires the form's toolbar
 * buttons to its click handler. An application-wide event filter hands each key press aimed at the
 * dialog's focused widget to the form's key handler before the widget gets it. Registration maps
 * the form's name to a factory that builds the view and runs it until it closes.
 */
#include "VistaCargaLotesySeries.h"

#include "InteraccionQt.h"
#include "ReportaError.h"
#include "VistaBarraHerramientas.h"

#include <QApplication>
#include <QKeyEvent>

VistaCargaLotesySeries::VistaCargaLotesySeries(FrmCargaLotesySeries& form, QWidget* padre)
    : VistaDialogoLinea(form, padre), form_(form) {
    PoneBarra(form_.Toolbar1, [this](int indice) {
        Resguarda(QStringLiteral("Toolbar1_ButtonClick"), [&] { form_.Toolbar1_ButtonClick(indice); });
    });
    // Installed on the whole application, so it must be removed in the destructor.
    qApp->installEventFilter(this);
}

VistaCargaLotesySeries::~VistaCargaLotesySeries() {
    qApp->removeEventFilter(this);
}

bool VistaCargaLotesySeries::eventFilter(QObject* objeto, QEvent* evento) {
    if (evento->type() != QEvent::KeyPress)
        return QDialog::eventFilter(objeto, evento);
    auto* w = qobject_cast<QWidget*>(objeto);
    QWidget* foco = focusWidget();
    // Only the first delivery, to this dialog's focused widget: the form previews every key.
    if (!w || w->window() != this || w != (foco ? foco : this))
        return QDialog::eventFilter(objeto, evento);
    qint16 codigo = CodigoTecla(static_cast<QKeyEvent*>(evento)->key());
    if (codigo == 0)
        return QDialog::eventFilter(objeto, evento);
    const qint16 tecla = codigo;
    // Shifting the modifiers by 25 gives Shift as 1, Control as 2 and Alt as 4; Shift+Control
    // gives 3.
    Resguarda(QStringLiteral("Form_KeyDown"),
              [&] { form_.Form_KeyDown(codigo, int(static_cast<QKeyEvent*>(evento)->modifiers() >> 25)); });
    // Returning true consumes the key: either the handler zeroed codigo, or the key as received
    // (tecla) was 113.
    return codigo == 0 || tecla == 113;
}

void RegistraVistaCargaLotesySeries() {
    MideDialogosLinea();
    InteraccionQt::RegistraVista(QStringLiteral("FrmCargaLotesySeries"), [](Formulario& f, QWidget* padre) {
        VistaCargaLotesySeries vista(dynamic_cast<FrmCargaLotesySeries&>(f), padre);
        vista.exec();
    });
}
