/*
 * Builds and wires the voucher-template editor window, and gives the session its single form
 * helper. AF keeps the helper in a function-local static and builds it on first call. The
 * constructor passes the grid, labels and query lambdas to the window's parts, then sets each
 * control's binding, captions, event hooks and tab order. Later calls read state only when they
 * run.
 */
#include "FrmVardelio.h"

#include "Acceso.h"
#include "Globales.h"
#include "Inicio.h"
#include "RutinaFormulario.h"
#include "Utilidades.h"

#include <QFont>

namespace {
// Both AF and the release callback reach this one pointer, so resetting it here is what frees the
// helper.
std::unique_ptr<AyudaFormularios>& InstanciaAyuda() {
    static std::unique_ptr<AyudaFormularios> ayuda;
    return ayuda;
}
} // namespace

AyudaFormularios& AF() {
    auto& ayuda = InstanciaAyuda();
    // After the registered release resets the pointer, the next call builds a fresh helper and
    // registers its release again.
    if (!ayuda) {
        ayuda = std::make_unique<AyudaFormularios>();
        RegistraLiberacion(ObjetoGlobal::AyudaFormularios, [] { InstanciaAyuda().reset(); });
    }
    return *ayuda;
}

// The stock panel gets the grid, the four info labels and three lambdas read only when called: the
// voucher type, the origin deposit's text and whether a bulk command runs. The header declares
// stock_ before lineas_, so lineas_ receives an already built panel.
FrmVardelio::FrmVardelio()
    : stock_(
          MSFlexGrid2, lblStockInfo, [this] { return FNTC(); },
          [this] { return TextoDelCampo(QStringLiteral("DepositoOrigen")); },
          // Cargar and Importar show the panel once they end, of the line the cursor is left on.
          [this] { return llenado_.EnProceso(); }),
      lineas_(MSFlexGrid2, stock_), llenado_(*this), leido_(TxtFields, ChkAnclar, CmbLista, MSFlexGrid2) {
    struct Campo {
        const char* dataField;
        const char* tag;
        int largo;
    };
    // Per header field, in TxtFields order: its bound column, the Tag naming its look-up table
    // (empty for DETALLE, which has none) and its maximum length.
    static constexpr Campo campos[5] = {
        {"NOMBRE", "V_CPTES_MODELO_CAB", 50},
        {"IdMotivoStock", "V_TA_MotivoStock", 4},
        {"DepositoOrigen", "@ADMIN_V_TA_Deposito", 4},
        {"DepositoDestino", "@ADMIN_V_TA_Deposito", 4},
        {"DETALLE", "", 50},
    };
    for (int i = 0; i < 5; ++i) {
        // All five boxes share the name "TxtFields", as one indexed control array; ArregloCampos
        // hands them out under that name.
        TxtFields[i].setName(QStringLiteral("TxtFields"));
        TxtFields[i].setDataField(QString::fromLatin1(campos[i].dataField));
        TxtFields[i].setTag(QString::fromLatin1(campos[i].tag));
        TxtFields[i].setMaxLength(campos[i].largo);
    }
    Label5[0].setCaption(QStringLiteral("Motivo Stock:"));
    Label5[1].setVisible(false);
    Label5[2].setCaption(QStringLiteral("Deposito:"));
    Label5[3].setCaption(QStringLiteral("Deposito Destino:"));
    CmbLista.setFontName(QStringLiteral("Courier New"));
    MSFlexGrid2.setName(QStringLiteral("MSFlexGrid2"));
    txtEdit2.setVisible(false);
    const char* stock[4] = {"...", "...", "0", "..."};
    const char* ayudas[4] = {"Presentación", "Marca", "Saldo de Stock", "Mensaje"};
    // Captions and tooltips pair by index, so each tooltip names what its label will show.
    for (int i = 0; i < 4; ++i) {
        lblStockInfo[i].setCaption(QString::fromLatin1(stock[i]));
        lblStockInfo[i].setToolTipText(QString::fromUtf8(ayudas[i]));
    }
    LblMensaje.setVisible(false);
    LblMensaje.alCambiarCaption = [this] { LblMensaje_Change(); };
    StatusBar1.Add(QString(), QString());
    // One session panel per key, in this order.
    for (const char* clave : {"MENSAJE", "SERVER", "USUARIO", "BASEDEDATOS", "CAJA", "VERSION"})
        sbStatusBar.Add(QString::fromLatin1(clave));
    CmbLista.Click = [this] { CmbLista_Click(); };
    UtilVox1.Click = [this](const QString& palabra) { UtilVox1_click(palabra); };
    Foco_.alMoverFoco = [this](const QString& anterior, const QString& nuevo) {
        FocoCambiado(anterior, nuevo);
    };
    // Headless width is six pixels per character, in twips: an 8-character text gives 48 pixels
    // times TwipsPorPixel96.
    TextWidth = [](const QString& texto) { return int(texto.size()) * 6 * TwipsPorPixel96; };
    caption_ = QStringLiteral("Modelos de Comprobantes de Stock");

    // Each entry pairs a control's focus name with a test run when the focus moves; the grid is
    // tested only for Enabled, not Visible.
    Foco_.DefineOrden({
        {QStringLiteral("CmbLista"), [this] { return CmbLista.Enabled() && CmbLista.Visible(); }},
        {QStringLiteral("TxtFields(0)"), [this] { return TxtFields[0].Enabled() && TxtFields[0].Visible(); }},
        {QStringLiteral("TxtFields(1)"), [this] { return TxtFields[1].Enabled() && TxtFields[1].Visible(); }},
        {QStringLiteral("TxtFields(2)"), [this] { return TxtFields[2].Enabled() && TxtFields[2].Visible(); }},
        {QStringLiteral("TxtFields(3)"), [this] { return TxtFields[3].Enabled() && TxtFields[3].Visible(); }},
        {QStringLiteral("TxtFields(4)"), [this] { return TxtFields[4].Enabled() && TxtFields[4].Visible(); }},
        {QStringLiteral("MSFlexGrid2"), [this] { return MSFlexGrid2.Enabled(); }},
        {QStringLiteral("CmdCargar"), [this] { return CmdCargar.Enabled() && CmdCargar.Visible(); }},
        {QStringLiteral("CmdEspecial"), [this] { return CmdEspecial.Enabled() && CmdEspecial.Visible(); }},
        {QStringLiteral("CmdDespacho"), [this] { return CmdDespacho.Enabled() && CmdDespacho.Visible(); }},
        {QStringLiteral("ChkAnclar"), [this] { return ChkAnclar.Enabled() && ChkAnclar.Visible(); }},
        {QStringLiteral("ChkCodigoBarra"),
         [this] { return ChkCodigoBarra.Enabled() && ChkCodigoBarra.Visible(); }},
    });
}

FrmVardelio::~FrmVardelio() = default;

// False tells the caller this window has no control of that name.
bool FrmVardelio::AsignaStyleBar(const QString& control, double valor) {
    if (control.compare(QStringLiteral("UtilVox1"), Qt::CaseInsensitive) != 0)
        return false;
    UtilVox1.setStyleBar(valor);
    return true;
}

// Only "TxtFields", in any case, yields pointers into the window's own array, valid while it
// lives; any other name gives an empty list.
std::vector<CajaTexto*> FrmVardelio::ArregloCampos(const QString& nombre) {
    std::vector<CajaTexto*> v;
    if (nombre.compare(QStringLiteral("TxtFields"), Qt::CaseInsensitive) == 0)
        for (CajaTexto& c : TxtFields)
            v.push_back(&c);
    return v;
}

void FrmVardelio::setCaption(const QString& c) {
    caption_ = c;
}

ClsCmnCptes& FrmVardelio::ObjCmnCptes() {
    // Built on first use and owned by the window, so it is released with it.
    if (!cmnCptes_)
        cmnCptes_ = std::make_unique<ClsCmnCptes>();
    return *cmnCptes_;
}
