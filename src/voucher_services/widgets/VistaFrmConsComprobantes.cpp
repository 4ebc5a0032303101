/*
 * Shows a FrmConsComprobantes search form as a modal Qt dialog with name and number boxes, a
 * search button, a table over the form's ListView1 through a ModeloListaVista, and accept and
 * cancel buttons, each bound to the form's control. The form does the work; the view forwards
 * clicks, Enter, focus and header clicks to its handlers through Resguarda, then reads back the
 * form's selection, sort and focus. The form drives the view through three callbacks: anchoLetras
 * to measure text, cedeTurno to let the event loop run during a long fill, and alDescargar to
 * close the dialog. Loading starts only once the dialog's event loop is running.
 */
#include "VistaFrmConsComprobantes.h"

#include "AspectoVentana.h"
#include "Enlaces.h"
#include "Grilla.h"
#include "IconosConsulta.h"
#include "InteraccionQt.h"
#include "ModeloListaVista.h"
#include "ReportaError.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// How long the fill runs between two turns of the event loop.
constexpr int MsEntreTurnos = 30;

// Both the main Return key and the keypad Enter count.
bool EsEnter(const QEvent* evento) {
    if (evento->type() != QEvent::KeyPress)
        return false;
    const int tecla = static_cast<const QKeyEvent*>(evento)->key();
    return tecla == Qt::Key_Return || tecla == Qt::Key_Enter;
}

// Packs the modifiers as Shift 1, Control 2 and Alt 4: Control+Shift gives 3.
int Mayusculas(const QEvent* evento) {
    const Qt::KeyboardModifiers m = static_cast<const QKeyEvent*>(evento)->modifiers();
    return (m & Qt::ShiftModifier ? 1 : 0) | (m & Qt::ControlModifier ? 2 : 0) |
           (m & Qt::AltModifier ? 4 : 0);
}

} // namespace

// The callbacks are set before SigueModelo(true), so the header widths come from the form once the
// view can measure text.
VistaFrmConsComprobantes::VistaFrmConsComprobantes(FrmConsComprobantes& form, QWidget* padre)
    : QDialog(padre), form_(form), modelo_(new ModeloListaVista(form.ListView1, this)),
      lista_(new QTableView(this)), nombre_(new QLineEdit(this)), numero_(new QLineEdit(this)),
      buscar_(new QPushButton(this)), aceptar_(new QPushButton(this)), cancelar_(new QPushButton(this)) {
    setWindowTitle(form_.Caption);
    setModal(true);
    // The image list is 1-based; each slot gets the icon named by its Tag.
    for (int i = 1; i <= form_.ImageList1.Count(); ++i)
        form_.ImageList1.setImagen(i, IconoConsulta(form_.ImageList1.Tag(i)));
    ArmaControles();
    ConectaLista();
    // Twips for a run of capital X in the list's font, with the multiplication done before the
    // integer division: 10 letters 80 px wide at 96 DPI give 80 * 1440 / 96 = 1200.
    form_.anchoLetras = [this](int letras) {
        return lista_->fontMetrics().horizontalAdvance(QString(letras, u'X')) * 1440 / lista_->logicalDpiX();
    };
    form_.cedeTurno = [this] { CedeTurno(); };
    form_.alDescargar = [this] {
        cerrando_ = true;
        // The dialog's result follows the form's choice: Accepted only when NroComprobante has
        // been filled; cerrando_ keeps accept and reject from calling the form again.
        QDialog::done(form_.NroComprobante.isEmpty() ? QDialog::Rejected : QDialog::Accepted);
    };
    AplicaAspecto(form_, *this);
    // The form's client area of 9090 x 5220 twips.
    resize(TwipsAPixeles(9090, logicalDpiX()), TwipsAPixeles(5220, logicalDpiY()));
    SigueModelo(true);
}

VistaFrmConsComprobantes::~VistaFrmConsComprobantes() {
    // Once the view is gone the form measures a fixed width per letter, and it no longer calls
    // into a destroyed dialog.
    form_.anchoLetras = [](int letras) { return letras * 135; };
    form_.cedeTurno = nullptr;
    form_.alDescargar = nullptr;
}

void VistaFrmConsComprobantes::ArmaControles() {
    nombre_->setObjectName(form_.TxtNombre.Name());
    numero_->setObjectName(form_.TxtNumero.Name());
    nombre_->setToolTip(QStringLiteral("Ingrese parte del nombre buscado"));
    numero_->setToolTip(QStringLiteral("Ingrese parte del numero buscado"));
    EnlazaCaja(form_.TxtNombre, nombre_);
    EnlazaCaja(form_.TxtNumero, numero_);
    EnlazaBoton(form_.CmdBuscar, buscar_);
    EnlazaBoton(form_.CmdAceptar, aceptar_);
    EnlazaBoton(form_.CmdCancelar, cancelar_);
    // No button is the dialog's default (Enter in the boxes and the list has its own meaning);
    // Enter on a focused button presses it, as the space bar does.
    for (QPushButton* b : {buscar_, aceptar_, cancelar_}) {
        b->setAutoDefault(false);
        b->installEventFilter(this);
    }
    nombre_->installEventFilter(this);
    numero_->installEventFilter(this);
    connect(buscar_, &QPushButton::clicked, this,
            [this] { Resguarda(QStringLiteral("CmdBuscar_Click"), [this] { form_.CmdBuscar_Click(); }); });
    connect(aceptar_, &QPushButton::clicked, this,
            [this] { Resguarda(QStringLiteral("CmdAceptar_Click"), [this] { form_.CmdAceptar_Click(); }); });
    connect(cancelar_, &QPushButton::clicked, this, [this] {
        Resguarda(QStringLiteral("CmdCancelar_Click"), [this] { form_.CmdCancelar_Click(); });
    });

    // The stretch factors share the search row in the ratio 3615:3495:1575, and in the buttons row
    // the equal outer stretches keep the two buttons centred.
    auto* busqueda = new QHBoxLayout;
    busqueda->addWidget(nombre_, 3615);
    busqueda->addWidget(numero_, 3495);
    busqueda->addWidget(buscar_, 1575);
    auto* botones = new QHBoxLayout;
    botones->addStretch(2198);
    botones->addWidget(aceptar_, 2055);
    botones->addStretch(585);
    botones->addWidget(cancelar_, 2055);
    botones->addStretch(2198);
    auto* capa = new QVBoxLayout(this);
    capa->addLayout(busqueda);
    capa->addWidget(lista_, 1);
    capa->addLayout(botones);
    // Tab goes from the name box through the number box, search button and list to accept and then
    // cancel.
    setTabOrder(nombre_, numero_);
    setTabOrder(numero_, buscar_);
    setTabOrder(buscar_, lista_);
    setTabOrder(lista_, aceptar_);
    setTabOrder(aceptar_, cancelar_);
}

void VistaFrmConsComprobantes::ConectaLista() {
    lista_->setModel(modelo_);
    lista_->setSelectionBehavior(QAbstractItemView::SelectRows);
    lista_->setSelectionMode(QAbstractItemView::SingleSelection);
    lista_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lista_->setShowGrid(false);
    lista_->setWordWrap(false);
    lista_->setIconSize(QSize(16, 16));
    lista_->verticalHeader()->hide();
    lista_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    lista_->verticalHeader()->setDefaultSectionSize(lista_->fontMetrics().height() + 6);
    lista_->horizontalHeader()->setHighlightSections(false);
    lista_->horizontalHeader()->setSectionsClickable(true);
    lista_->installEventFilter(this);
    // The header's sections are 0-based and the form's columns 1-based; the form sorts its items
    // and Sincroniza then pushes the new order to the view.
    connect(lista_->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int seccion) {
        Resguarda(QStringLiteral("ListView1_ColumnClick"), [&] { form_.ListView1_ColumnClick(seccion + 1); });
        modelo_->Sincroniza();
    });
    connect(lista_, &QTableView::doubleClicked, this, [this](const QModelIndex& indice) {
        if (indice.isValid())
            Resguarda(QStringLiteral("ListView1_DblClick"), [&] { form_.ListView1_DblClick(); });
    });
    // Each sync of the model carries the flag that tells SigueModelo whether to apply the header
    // widths again.
    connect(modelo_, &ModeloListaVista::sincronizado, this, &VistaFrmConsComprobantes::SigueModelo);
    // seleccion_ records the item the view itself selected, so SigueModelo does not take that
    // change for one made by the form; the form is told only when its selected item differs, which
    // avoids a loop.
    connect(lista_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& actual) {
                ListaVista& l = form_.ListView1;
                if (!actual.isValid() || actual.row() >= l.Count())
                    return;
                ElementoLista* e = &l.ListItems(actual.row() + 1);
                seleccion_ = e;
                if (l.SelectedItem() != e)
                    l.setSelectedItem(e);
            });
}

// The header widths in the list's font, the sort indicator and the selected row, as the form
// left them.
void VistaFrmConsComprobantes::SigueModelo(bool encabezados) {
    const ListaVista& l = form_.ListView1;
    if (encabezados)
        for (int c = 0; c < l.CuentaEncabezados(); ++c)
            lista_->setColumnWidth(c, TwipsAPixeles(l.Encabezado(c + 1).Width, logicalDpiX()));
    QHeaderView* cabecera = lista_->horizontalHeader();
    cabecera->setSortIndicatorShown(l.Sorted());
    if (l.Sorted())
        cabecera->setSortIndicator(
            l.SortKey(), l.SortOrder() == ListaVista::Ascendente ? Qt::AscendingOrder : Qt::DescendingOrder);
    const ElementoLista* elegido = l.SelectedItem();
    const int fila = elegido ? l.Indice(elegido) - 1 : -1;
    if (elegido != seleccion_ || (fila >= 0 && lista_->currentIndex().row() != fila)) {
        seleccion_ = elegido;
        if (fila >= 0 && fila < modelo_->rowCount())
            lista_->setCurrentIndex(modelo_->index(fila, 0));
        else
            lista_->clearSelection();
    }
}

// The form names the control it wants focused after a key; only the two boxes and the search
// button are followed.
void VistaFrmConsComprobantes::SigueFoco() {
    if (form_.Foco == form_.TxtNumero.Name())
        numero_->setFocus(Qt::OtherFocusReason);
    else if (form_.Foco == form_.TxtNombre.Name())
        nombre_->setFocus(Qt::OtherFocusReason);
    else if (form_.Foco == QLatin1String("CmdBuscar"))
        buscar_->setFocus(Qt::OtherFocusReason);
}

// Lets the event loop run at most once every MsEntreTurnos ms: if the timer started at 0, calls at
// 10 and 20 ms return at once and a call at 31 ms processes events and restarts the timer. Before
// the timer is first started, every call processes events.
void VistaFrmConsComprobantes::CedeTurno() {
    if (turno_.isValid() && turno_.elapsed() < MsEntreTurnos)
        return;
    QApplication::processEvents();
    turno_.start();
}

// The timer starts before the load, so the first turn given to the event loop during the fill
// comes after MsEntreTurnos ms; the model is synced once the form has filled its list.
void VistaFrmConsComprobantes::Inicia() {
    turno_.start();
    Resguarda(QStringLiteral("Form_Load"), [&] { form_.Inicia(); });
    modelo_->Sincroniza();
    iniciada_ = true;
}

// Focus-in tells the form and returns false, so the box still takes the focus normally; Enter goes
// to the form's KeyPress as character 13 and is consumed so the box does nothing with it, and the
// focus then follows what the form asks for.
bool VistaFrmConsComprobantes::TeclaEnCaja(QLineEdit* caja, QEvent* evento) {
    if (evento->type() == QEvent::FocusIn) {
        if (caja == nombre_)
            form_.TxtNombre_GotFocus();
        else
            form_.TxtNumero_GotFocus();
        // After the box's own handling of the click or Tab that brought the focus.
        QTimer::singleShot(0, caja, [this, caja] {
            const CajaTexto& modelo = caja == nombre_ ? form_.TxtNombre : form_.TxtNumero;
            caja->setSelection(modelo.SelStart(), modelo.SelLength());
        });
        return false;
    }
    if (!EsEnter(evento))
        return false;
    int tecla = 13;
    Resguarda(QStringLiteral("KeyPress"), [&] {
        if (caja == nombre_)
            form_.TxtNombre_KeyPress(tecla);
        else
            form_.TxtNumero_KeyPress(tecla);
    });
    SigueFoco();
    return true;
}

bool VistaFrmConsComprobantes::eventFilter(QObject* objeto, QEvent* evento) {
    if (objeto == nombre_ || objeto == numero_)
        return TeclaEnCaja(static_cast<QLineEdit*>(objeto), evento);
    // Enter on a button clicks it only when enabled, and is consumed either way, so no other
    // widget acts on it.
    if (EsEnter(evento) && (objeto == buscar_ || objeto == aceptar_ || objeto == cancelar_)) {
        auto* boton = static_cast<QPushButton*>(objeto);
        if (boton->isEnabled())
            boton->click();
        return true;
    }
    // Enter in the list goes to the form's KeyDown with the packed Shift, Control and Alt state,
    // and the view never sees it.
    if (objeto == lista_ && EsEnter(evento)) {
        Resguarda(QStringLiteral("ListView1_KeyDown"),
                  [&] { form_.ListView1_KeyDown(13, Mayusculas(evento)); });
        return true;
    }
    // The space bar ticks the current row, wherever its cell.
    if (objeto == lista_ && evento->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(evento)->key() == Qt::Key_Space && form_.ListView1.Checkboxes()) {
        // The key is consumed even with no current row, so the view does not act on it either.
        const int fila = lista_->currentIndex().row();
        if (fila >= 0 && fila < form_.ListView1.Count()) {
            ElementoLista& e = form_.ListView1.ListItems(fila + 1);
            e.setChecked(!e.Checked());
        }
        return true;
    }
    return QDialog::eventFilter(objeto, evento);
}

// Accepting and rejecting run the form's own button handlers, and the dialog closes only if the
// form then unloads; once it has, cerrando_ stops any further call.
void VistaFrmConsComprobantes::accept() {
    if (!cerrando_)
        Resguarda(QStringLiteral("CmdAceptar_Click"), [&] { form_.CmdAceptar_Click(); });
}

void VistaFrmConsComprobantes::reject() {
    if (!cerrando_)
        Resguarda(QStringLiteral("CmdCancelar_Click"), [&] { form_.CmdCancelar_Click(); });
}

void RegistraVistaFrmConsComprobantes() {
    InteraccionQt::RegistraVista(QStringLiteral("FrmConsComprobantes"), [](Formulario& f, QWidget* padre) {
        VistaFrmConsComprobantes vista(dynamic_cast<FrmConsComprobantes&>(f), padre);
        // The zero timer runs Inicia once exec's loop is running, so the window is already shown
        // while the form fills its list and cedeTurno lets it repaint.
        QTimer::singleShot(0, &vista, &VistaFrmConsComprobantes::Inicia);
        vista.show();
        vista.activateWindow(); // also where no window manager activates it
        vista.exec();
    });
}
