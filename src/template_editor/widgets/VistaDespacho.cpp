/*
 * Builds the modal dialog of FrmDespacho: three text fields with their labels, a description label
 * and three buttons. Each widget is bound to its model in the form, and clicks and keys go to the
 * form's handlers through Resguarda. The form closes the dialog through its alOcultar hook, which
 * the destructor clears. Focus is tracked both ways: each field that gains focus is reported to
 * the form's tracker, and after a key handler runs, SigueFoco moves the widget focus to the field
 * the form now holds.
 */
#include "VistaDespacho.h"

#include "AspectoVentana.h"
#include "Enlaces.h"
#include "InteraccionQt.h"
#include "ReportaError.h"
#include "Teclas.h"
#include "VistaBarraHerramientas.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <utility>

VistaDespacho::VistaDespacho(FrmDespacho& form, QWidget* padre)
    : QDialog(padre), form_(form), desc_(new QLabel(this)), aceptar_(new QPushButton(this)),
      cancelar_(new QPushButton(this)), consultar_(new QPushButton(this)) {
    setObjectName(QStringLiteral("FrmDespacho"));
    setWindowTitle(form_.Caption());
    setModal(true);
    auto* grilla = new QGridLayout;
    // Rows: dispatch number, origin with its description, customs office.
    const int filas[3] = {1, 0, 2};
    const int etiqueta[3] = {0, 4, 1};
    // Field i goes to row filas[i] beside Label5(etiqueta[i]): field 1 on row 0 with Label5(4),
    // field 0 on row 1 with Label5(0), field 2 on row 2 with Label5(1). Only field 0 spans one
    // column, which leaves column 2 of row 1 to the description label.
    for (int i = 0; i < 3; ++i) {
        campos_[static_cast<size_t>(i)] = new QLineEdit(this);
        campos_[static_cast<size_t>(i)]->setObjectName(QStringLiteral("TxtFields(%1)").arg(i));
        campos_[static_cast<size_t>(i)]->installEventFilter(this);
        auto* l = new QLabel(this);
        etiquetas_[static_cast<size_t>(etiqueta[i])] = l;
        grilla->addWidget(l, filas[i], 0);
        grilla->addWidget(campos_[static_cast<size_t>(i)], filas[i], 1, 1, i == 0 ? 1 : 2);
        EnlazaEtiqueta(form_.Label5[static_cast<size_t>(etiqueta[i])], l);
        EnlazaCaja(form_.TxtFields[static_cast<size_t>(i)], campos_[static_cast<size_t>(i)]);
    }
    campos_[0]->setMaximumWidth(60);
    grilla->addWidget(desc_, 1, 2);
    EnlazaEtiqueta(form_.LblDesc, desc_);
    auto* botones = new QHBoxLayout;
    for (auto [b, m] : {std::pair{aceptar_, &form_.CmdAceptar}, std::pair{cancelar_, &form_.CmdCancelar},
                        std::pair{consultar_, &form_.CmdConsultar}}) {
        // With auto-default off, no button becomes the dialog's default when it takes focus, so
        // Enter does not click one.
        b->setAutoDefault(false);
        botones->addWidget(b);
        EnlazaBoton(*m, b);
    }
    aceptar_->setObjectName(QStringLiteral("CmdAceptar"));
    cancelar_->setObjectName(QStringLiteral("CmdCancelar"));
    consultar_->setObjectName(QStringLiteral("CmdConsultar"));
    connect(aceptar_, &QPushButton::clicked, this,
            [this] { Resguarda(QStringLiteral("CmdAceptar_Click"), [this] { form_.CmdAceptar_Click(); }); });
    connect(cancelar_, &QPushButton::clicked, this, [this] {
        Resguarda(QStringLiteral("CmdCancelar_Click"), [this] { form_.CmdCancelar_Click(); });
    });
    connect(consultar_, &QPushButton::clicked, this, [this] {
        Resguarda(QStringLiteral("CmdConsultar_Click"), [this] { form_.CmdConsultar_Click(); });
    });
    auto* capa = new QVBoxLayout(this);
    capa->addLayout(grilla);
    capa->addLayout(botones);
    // The form hides its view through this hook, which ends exec with Accepted whichever button
    // led there.
    form_.alOcultar = [this] { QDialog::done(QDialog::Accepted); };
    AplicaAspecto(form_, *this);
    // Tab runs field 1, field 0, field 2, top row to bottom. Focus starts on field 1, and that is
    // reported to the form so its tracker agrees.
    QWidget::setTabOrder(campos_[1], campos_[0]);
    QWidget::setTabOrder(campos_[0], campos_[2]);
    campos_[1]->setFocus();
    form_.Foco().FocoMovido(QStringLiteral("TxtFields(1)"));
}

VistaDespacho::~VistaDespacho() {
    // The hook captures this dialog, so it is cleared before the dialog is destroyed.
    form_.alOcultar = nullptr;
}

void VistaDespacho::SigueFoco() {
    // A form handler may have moved the form's focus to another field, so the widget follows it.
    for (QLineEdit* c : campos_)
        if (c->objectName() == form_.Foco().Actual() && !c->hasFocus())
            c->setFocus();
}

bool VistaDespacho::eventFilter(QObject* objeto, QEvent* evento) {
    for (int i = 0; i < 3; ++i) {
        if (objeto != campos_[static_cast<size_t>(i)])
            continue;
        if (evento->type() == QEvent::FocusIn)
            form_.Foco().FocoMovido(QStringLiteral("TxtFields(%1)").arg(i));
        // Events other than key presses only get the FocusIn note, then take the default path.
        if (evento->type() != QEvent::KeyPress)
            break;
        auto* tecla = static_cast<QKeyEvent*>(evento);
        qint16 codigo = CodigoTecla(tecla->key());
        // F2 and F5 go to the form's window-level handler and are consumed, whichever field has
        // them.
        if (codigo == tecla::F2 || codigo == tecla::F5) {
            Resguarda(QStringLiteral("Form_KeyDown"), [&] { form_.Form_KeyDown(codigo); });
            SigueFoco();
            return true;
        }
        if (codigo == tecla::Enter) {
            Resguarda(QStringLiteral("TxtFields_KeyDown"), [&] { form_.TxtFields_KeyDown(i, codigo); });
            SigueFoco();
            return true;
        }
        if (!tecla->text().isEmpty() && tecla->text().at(0).isPrint()) {
            qint16 caracter = static_cast<qint16>(tecla->text().at(0).unicode());
            Resguarda(QStringLiteral("TxtFields_KeyPress"), [&] { form_.TxtFields_KeyPress(i, caracter); });
            // A handler that zeroes the character swallows the key. Otherwise the key goes on to
            // the field.
            if (caracter == 0)
                return true;
        }
        break;
    }
    return QDialog::eventFilter(objeto, evento);
}

void RegistraVistaDespacho() {
    InteraccionQt::RegistraVista(QStringLiteral("FrmDespacho"), [](Formulario& f, QWidget* padre) {
        // The view lives on the stack: exec blocks until the form hides it or the dialog is
        // closed, and the view is destroyed on return.
        VistaDespacho vista(dynamic_cast<FrmDespacho&>(f), padre);
        vista.exec();
    });
}
