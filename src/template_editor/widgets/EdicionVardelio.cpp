/*
 * Routes the keyboard and mouse events of a window's text fields, its lines table and that table's
 * floating cell editor to the matching handlers of FrmVardelio, each call wrapped in Resguarda
 * under the handler's name. The constructor finds the fields by object name in the view and
 * creates the EditorFlotante, which calls back the Grilla_ and Editor_ methods. The event filter
 * passes field keys to TeclaCampo. A handler can change or zero the key it gets by reference, and
 * the return values decide whether Qt still delivers the key to the widget.
 */
#include "EdicionVardelio.h"

#include "EditorFlotante.h"
#include "ReportaError.h"
#include "Teclas.h"
#include "VistaBarraHerramientas.h"
#include "VistaVardelio.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>

EdicionVardelio::EdicionVardelio(FrmVardelio& form, VistaVardelio& vista) : QObject(&vista), form_(form) {
    editor_ = new EditorFlotante(vista.Tabla(), form_.MSFlexGrid2, form_.txtEdit2, *this);

    for (int i = 0; i < int(campos_.size()); ++i) {
        campos_[i] = qobject_cast<QLineEdit*>(vista.Control(QStringLiteral("TxtFields(%1)").arg(i)));
        // A name the view lacks, or a control that is not a QLineEdit, leaves a null slot, which
        // the event filter's comparisons then never match.
        if (!campos_[i])
            continue;
        campos_[i]->installEventFilter(this);
        // textEdited comes only from user edits, so a character TeclaCampo inserts itself calls
        // TxtFields_Change on its own.
        connect(campos_[i], &QLineEdit::textEdited, this, [this, i] {
            Resguarda(QStringLiteral("TxtFields_Change"), [&] { form_.TxtFields_Change(i); });
        });
    }
}

EdicionVardelio::~EdicionVardelio() {
    delete editor_.data();
}

QLineEdit* EdicionVardelio::Editor() const {
    return editor_->Editor();
}

bool EdicionVardelio::eventFilter(QObject* objeto, QEvent* evento) {
    switch (evento->type()) {
    case QEvent::KeyPress:
        for (int i = 0; i < int(campos_.size()); ++i)
            if (objeto == campos_[i])
                return TeclaCampo(i, static_cast<QKeyEvent*>(evento));
        break;
    case QEvent::MouseButtonPress:
        for (int i = 0; i < int(campos_.size()); ++i)
            if (objeto == campos_[i]) {
                const Qt::MouseButton b = static_cast<QMouseEvent*>(evento)->button();
                Resguarda(QStringLiteral("TxtFields_MouseDown"), [&] {
                    // The form's mouse handler takes button codes: right is 2, middle is 4, any
                    // other button is 1.
                    form_.TxtFields_MouseDown(i, b == Qt::RightButton ? 2 : b == Qt::MiddleButton ? 4 : 1);
                });
            }
        break;
    case QEvent::ContextMenu:
        // The right button opens the field's look-up instead.
        for (QLineEdit* campo : campos_)
            if (objeto == campo)
                return true;
        break;
    default:
        break;
    }
    return QObject::eventFilter(objeto, evento);
}

bool EdicionVardelio::Grilla_KeyDown(qint16& KeyCode, int) {
    const qint16 tecla = KeyCode;
    Resguarda(QStringLiteral("MSFlexGrid2_KeyDown"), [&] { form_.MSFlexGrid2_KeyDown(KeyCode); });
    // Delete, End and Insert are the form's (remove, leave, insert a line), not the table's.
    return tecla == tecla::Suprimir || tecla == tecla::Fin || tecla == tecla::Insertar;
}

void EdicionVardelio::Grilla_KeyPress(qint16& KeyAscii) {
    Resguarda(QStringLiteral("MSFlexGrid2_KeyPress"), [&] { form_.MSFlexGrid2_KeyPress(KeyAscii); });
}

void EdicionVardelio::Grilla_Click() {
    // Clicks reach the form only while the form's focus is on the lines.
    if (form_.FocoEnLineas())
        Resguarda(QStringLiteral("MSFlexGrid2_Click"), [&] { form_.MSFlexGrid2_Click(); });
}

void EdicionVardelio::Grilla_DblClick() {
    if (form_.FocoEnLineas())
        Resguarda(QStringLiteral("MSFlexGrid2_DblClick"), [&] { form_.MSFlexGrid2_DblClick(); });
}

void EdicionVardelio::Editor_KeyDown(qint16& KeyCode, int) {
    Resguarda(QStringLiteral("txtEdit2_KeyDown"), [&] { form_.txtEdit2_KeyDown(KeyCode); });
}

void EdicionVardelio::Editor_KeyPress(qint16& KeyAscii) {
    Resguarda(QStringLiteral("txtEdit2_KeyPress"), [&] { form_.txtEdit2_KeyPress(KeyAscii); });
}

void EdicionVardelio::Editor_Change() {
    Resguarda(QStringLiteral("txtEdit2_Change"), [&] { form_.txtEdit2_Change(); });
}

void EdicionVardelio::Editor_FocoTomado() {
    form_.Foco().FocoMovido(form_.txtEdit2.Name());
}

bool EdicionVardelio::TeclaCampo(int indice, QKeyEvent* tecla) {
    qint16 codigo = CodigoTecla(tecla->key());
    if (codigo != 0) {
        Resguarda(QStringLiteral("TxtFields_KeyDown"), [&] { form_.TxtFields_KeyDown(indice, codigo); });
        // Return and Enter are consumed once the form has seen them, so the field does nothing
        // more with them.
        if (tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter)
            return true;
    }
    std::optional<qint16> caracter = CaracterTecla(tecla);
    // No character, or a control character below 32, is left to the QLineEdit.
    if (!caracter || *caracter < 32)
        return false;
    const qint16 tecleado = *caracter;
    Resguarda(QStringLiteral("TxtFields_KeyPress"), [&] { form_.TxtFields_KeyPress(indice, *caracter); });
    // The handler cancels the character by setting it to 0, or replaces it. For example, if 'a'
    // came back as 'A', 'A' is inserted here and the original key is swallowed. An untouched
    // character returns false, so the QLineEdit types it and textEdited reports the change.
    if (*caracter == 0)
        return true;
    if (*caracter != tecleado) {
        InsertaCaracter(campos_[indice], form_.TxtFields[indice], QChar(char16_t(quint16(*caracter))));
        Resguarda(QStringLiteral("TxtFields_Change"), [&] { form_.TxtFields_Change(indice); });
        return true;
    }
    return false;
}
