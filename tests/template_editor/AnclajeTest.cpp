// Templates anchored in and removed from the suite's menu tables after saves and deletes, on the
// demo database (which anchors template 1, "REPOSICION LOCAL CENTRO", as D802101).

#include "AccesoDatos.h"
#include "AccesoPruebasVardelio.h"
#include "AnclajeMenu.h"
#include "BaseTsql.h"
#include "Globales.h"
#include "Registros.h"
#include "Utilidades.h"
#include "VentanaDemo.h"

namespace {

// Fixture on the demo window for group D8021. Its helpers read TA_MENU and TA_TAREAS rows as
// '|'-joined strings, so each test can compare whole table states before and after a save or
// delete.
class Anclaje : public ConVentanaDemo {
protected:
    // The group row and its entries.
    static QStringList Menu() {
        // The group row matches CLAVE and its entries match TITULO. Ordering by CLAVE puts the
        // group first, because 'D8021' is a prefix of every entry key and so sorts before, for
        // example, 'D802101'.
        return Filas(
            QStringLiteral("SELECT CLAVE, MENU, TITULO, NOMBRE, IMAGEN, PROCESO, HABILITADO FROM TA_MENU "
                           "WHERE TITULO = 'D8021' OR CLAVE = 'D8021' ORDER BY CLAVE"));
    }
    static QStringList Claves() {
        // Key and name only, for tests that check numbering and names without the rest of each
        // row.
        return Filas(QStringLiteral(
            "SELECT CLAVE || ' ' || NOMBRE FROM TA_MENU WHERE TITULO = 'D8021' ORDER BY CLAVE"));
    }
    // Rights to the group and its entries (and to no key).
    static QStringList Derechos() {
        // The TAREA = '' clause brings in rights with an empty key, so a test can show they
        // survive. Ordering by TAREA then USUARIO keeps the group right before the entry rights.
        return Filas(QStringLiteral("SELECT USUARIO, SISTEMA, TAREA FROM TA_TAREAS WHERE TAREA LIKE 'D8021%' "
                                    "OR TAREA = '' ORDER BY TAREA, USUARIO"));
    }
    // Expected entry row in Menu()'s column order:
    // CLAVE|MENU|TITULO|NOMBRE|IMAGEN|PROCESO|HABILITADO. The name appears twice, as NOMBRE and
    // after MODELO_ in PROCESO; for "PRIMERO" the process ends in "MODELO_PRIMERO".
    static QString Entrada(const QString& clave, const QString& nombre) {
        return clave + QStringLiteral("|KOLM|D8021|") + nombre + QStringLiteral("|Stock|") +
               QStringLiteral("shell:V_MV_STOCK @PARAMETROADICIONAL= MODELO_") + nombre +
               QStringLiteral("|1");
    }
    // Expected group row. It hangs under title D80 and has an empty PROCESO.
    static QString Grupo() { return QStringLiteral("D8021|KOLM|D80|Cargar desde modelos|Stock||1"); }

    // A new template with a valid header, anchored or not, ready to save.
    void PreparaNueva(const QString& nombre, bool anclar) {
        NuevaPlantilla(nombre);
        Linea(QStringLiteral("1001"), QStringLiteral("5"));
        Campo("IdMotivoStock").setText(QStringLiteral("2"));
        Campo("DepositoOrigen").setText(QStringLiteral("1"));
        // The anchoring box stores 1 or 0, not a bool.
        F().ChkAnclar.setValue(anclar ? 1 : 0);
    }
    // The same saved with GRABAR.
    void GrabaNueva(const QString& nombre, bool anclar) {
        PreparaNueva(nombre, anclar);
        Graba();
    }
    // Empties NOMBRE before typing so the lookup uses only the given name. The assertion requires
    // the form to enter modification mode, which means an existing template was found. Because it
    // is an ASSERT inside a helper, a failure returns from the helper only, and the calling test
    // goes on.
    void Abre(const QString& nombre) {
        F().Foco().SetFocus(QStringLiteral("TxtFields(0)"));
        Campo("NOMBRE").setText(QString());
        Teclea(nombre);
        Pulsa(tecla::Enter);
        ASSERT_TRUE(Prueba(F()).EsModificacion()) << nombre.toStdString();
    }
    // One scripted Yes answers the save's confirmation. Expecting exactly one message means any
    // warning or error box shown during the save fails the test.
    void Graba() {
        guion.Limpia();
        guion.AgregaRespuesta(Respuesta::Si);
        F().UtilVox1_click(QStringLiteral("GRABAR"));
        ASSERT_FALSE(Prueba(F()).ErrorValidacion()) << guion.Mensajes().join(u'\n').toStdString();
        EXPECT_EQ(guion.Mensajes().size(), 1) << guion.Mensajes().join(u'\n').toStdString();
    }
    // Deleting asks two questions, so two Yes answers are queued. Unlike Graba, the number of
    // messages is not checked.
    void Borra() {
        guion.Limpia();
        guion.AgregaRespuesta(Respuesta::Si);
        guion.AgregaRespuesta(Respuesta::Si);
        F().UtilVox1_click(QStringLiteral("BORRAR"));
        ASSERT_FALSE(Prueba(F()).ErrorValidacion()) << guion.Mensajes().join(u'\n').toStdString();
    }
    // Removes the group, its entries and every right whose key starts with D8021, so the next
    // anchored save starts from an empty group. Rights with an empty key are kept.
    void VaciaGrupo() {
        Ejecuta(QStringLiteral("DELETE TA_MENU WHERE TITULO = 'D8021' OR CLAVE = 'D8021'"));
        Ejecuta(QStringLiteral("DELETE TA_TAREAS WHERE TAREA LIKE 'D8021%'"));
    }
};

// Compares the exact SQL text. The group insert is guarded by "if not exists", so sending it again
// adds no second group row.
TEST_F(Anclaje, StatementsAsTheMenuTablesTakeThem) {
    EXPECT_EQ(
        AnclajeMenu::SentenciaGrupoMenu(),
        QStringLiteral("if not exists(select * from ta_menu where clave = 'D8021') INSERT INTO TA_MENU "
                       "(MENU,TITULO,CLAVE,NOMBRE,IMAGEN,PROCESO,HABILITADO)  VALUES('KOLM','D80','D8021' ,"
                       "'Cargar desde modelos','Stock','',1)"));
    EXPECT_EQ(AnclajeMenu::SentenciaEntradaMenu(QStringLiteral("D802104"), QStringLiteral("MI MODELO")),
              QStringLiteral("INSERT INTO TA_MENU (MENU,TITULO,CLAVE,NOMBRE,IMAGEN,PROCESO,HABILITADO)  "
                             "VALUES('KOLM','D8021','D802104','MI MODELO','Stock','shell:V_MV_STOCK "
                             "@PARAMETROADICIONAL= MODELO_MI MODELO',1)"));
    EXPECT_EQ(
        AnclajeMenu::SentenciaDerechoMenu(QStringLiteral("DEMO"), QStringLiteral("D802104")),
        QStringLiteral("INSERT INTO TA_TAREAS (USUARIO,SISTEMA,TAREA) VALUES ('DEMO','CN000PR','D802104')"));
    // No user name ends a literal.
    EXPECT_EQ(
        AnclajeMenu::SentenciaDerechoMenu(QStringLiteral("D'Ana"), QStringLiteral("D8021")),
        QStringLiteral("INSERT INTO TA_TAREAS (USUARIO,SISTEMA,TAREA) VALUES ('D''Ana','CN000PR','D8021')"));
}

// From an empty group the first entry takes the group key plus 01, giving D802101. DEMO gets
// rights to both the group and the entry.
TEST_F(Anclaje, FirstTemplateOfAnEmptyGroup) {
    VaciaGrupo();
    GrabaNueva(QStringLiteral("PRIMERO"), true);
    EXPECT_EQ(Menu(), QStringList({Grupo(), Entrada("D802101", "PRIMERO")}));
    EXPECT_EQ(Derechos(), QStringList({"DEMO|CN000PR|D8021", "DEMO|CN000PR|D802101"}));
    // The stored template carries the flag.
    EXPECT_EQ(Filas("SELECT AnclarAlMenu FROM V_CPTES_MODELO_CAB WHERE nombre = 'PRIMERO'"),
              QStringList{"1"});
}

// The demo holds D802101, and the insert adds D802103, so the highest number in use is 03 and
// CUARTO gets 04. The unused 02 is never filled.
TEST_F(Anclaje, KeysFollowTheHighestInUseAndGapsStay) {
    Ejecuta("INSERT INTO TA_MENU (MENU,TITULO,CLAVE,NOMBRE,IMAGEN,PROCESO,HABILITADO) "
            "VALUES ('KOLM','D8021','D802103','TERCERO','Stock','',1)");
    GrabaNueva(QStringLiteral("CUARTO"), true);
    EXPECT_EQ(Claves(),
              QStringList({"D802101 REPOSICION LOCAL CENTRO", "D802103 TERCERO", "D802104 CUARTO"}));
    // A user who anchors into an existing group gets the right to the new entry only.
    EXPECT_EQ(Derechos(),
              QStringList({"DEMO|CN000PR|D8021", "DEMO|CN000PR|D802101", "DEMO|CN000PR|D802104"}));

    // Unanchored again, then a new one takes the freed number.
    Abre(QStringLiteral("CUARTO"));
    EXPECT_EQ(F().ChkAnclar.Value(), 1);
    // Unticking and saving again removes D802104, so the highest number is back to 03 and QUINTO
    // gets 04 again.
    F().ChkAnclar.setValue(0);
    Graba();
    EXPECT_EQ(Claves(), QStringList({"D802101 REPOSICION LOCAL CENTRO", "D802103 TERCERO"}));
    GrabaNueva(QStringLiteral("QUINTO"), true);
    EXPECT_EQ(Claves(),
              QStringList({"D802101 REPOSICION LOCAL CENTRO", "D802103 TERCERO", "D802104 QUINTO"}));
}

// PROCESO is spoiled to 'viejo' and another user's right is added. The save must restore the
// standard PROCESO and leave every right, OTRA's included, as it was.
TEST_F(Anclaje, SavingAnAnchoredTemplateAgainRewritesOnlyItsProcess) {
    Ejecuta("UPDATE TA_MENU SET PROCESO = 'viejo' WHERE CLAVE = 'D802101'");
    Ejecuta("INSERT INTO TA_TAREAS (USUARIO,SISTEMA,TAREA) VALUES ('OTRA','CN000PR','D802101')");
    const QStringList derechos = Derechos();
    Abre(QStringLiteral("reposicion local centro"));
    EXPECT_EQ(F().ChkAnclar.Value(), 1);
    Graba();
    EXPECT_EQ(Menu(), QStringList({Grupo(), Entrada("D802101", "REPOSICION LOCAL CENTRO")}));
    EXPECT_EQ(Derechos(), derechos);
}

// Rights of other users to the entry and to the group go too. Once the only entry is removed, the
// group row goes as well. The D80 and D8020 snapshot shows that no neighbouring key is touched.
TEST_F(Anclaje, UncheckingRemovesTheEntryEveryRightAndTheEmptyGroup) {
    Ejecuta("INSERT INTO TA_TAREAS (USUARIO,SISTEMA,TAREA) VALUES ('OTRA','CN000PR','D802101')");
    Ejecuta("INSERT INTO TA_TAREAS (USUARIO,SISTEMA,TAREA) VALUES ('OTRA','CN000PR','D8021')");
    const QStringList resto =
        Filas("SELECT CLAVE FROM TA_MENU WHERE CLAVE IN ('D80', 'D8020') ORDER BY CLAVE");
    Abre(QStringLiteral("REPOSICION LOCAL CENTRO"));
    F().ChkAnclar.setValue(0);
    Graba();
    EXPECT_TRUE(Menu().isEmpty()) << Menu().join(u'\n').toStdString();
    EXPECT_TRUE(Derechos().isEmpty()) << Derechos().join(u'\n').toStdString();
    EXPECT_EQ(Filas("SELECT CLAVE FROM TA_MENU WHERE CLAVE IN ('D80', 'D8020') ORDER BY CLAVE"), resto);
    EXPECT_EQ(Filas("SELECT AnclarAlMenu FROM V_CPTES_MODELO_CAB WHERE IdVardelio = 1"), QStringList{"0"});
}

TEST_F(Anclaje, ATemplateNeverAnchoredTouchesNoOneElsesEntries) {
    // A right with no key belongs to no template.
    Ejecuta("INSERT INTO TA_TAREAS (USUARIO,SISTEMA,TAREA) VALUES ('DEMO','CN000PR','')");
    const QStringList menu = Menu();
    const QStringList derechos = Derechos();
    Abre(QStringLiteral("AJUSTE ROTURAS"));
    EXPECT_EQ(F().ChkAnclar.Value(), 0);
    Graba();
    EXPECT_EQ(Menu(), menu);
    EXPECT_EQ(Derechos(), derechos);
}

// Two anchored templates give D802101 and D802102. Deleting the first leaves the group and the
// second entry. Deleting the second removes the group and every right.
TEST_F(Anclaje, DeletingAnAnchoredTemplateLeavesNoMenuEntry) {
    GrabaNueva(QStringLiteral("OTRO ANCLADO"), true);
    Abre(QStringLiteral("REPOSICION LOCAL CENTRO"));
    ASSERT_EQ(F().ChkAnclar.Value(), 1); // the box still shows the stored flag
    Borra();
    EXPECT_TRUE(Filas("SELECT * FROM V_CPTES_MODELO_CAB WHERE IdVardelio = 1").isEmpty());
    EXPECT_EQ(Claves(), QStringList{"D802102 OTRO ANCLADO"});
    EXPECT_EQ(Derechos(), QStringList({"DEMO|CN000PR|D8021", "DEMO|CN000PR|D802102"}));

    // The last anchored template deleted: the group goes too.
    Abre(QStringLiteral("OTRO ANCLADO"));
    Borra();
    EXPECT_TRUE(Menu().isEmpty()) << Menu().join(u'\n').toStdString();
    EXPECT_TRUE(Derechos().isEmpty()) << Derechos().join(u'\n').toStdString();
}

TEST_F(Anclaje, TheEntryNamesTheStoredTemplate) {
    // The stored name is trimmed and loses its apostrophe: "  Pedido D'Ana  " becomes "Pedido
    // DAna". The menu entry and the later lookup both use that stored form.
    GrabaNueva(QStringLiteral("  Pedido D'Ana  "), true);
    EXPECT_EQ(Filas("SELECT nombre FROM V_CPTES_MODELO_CAB WHERE IdVardelio = 3"),
              QStringList{"Pedido DAna"});
    EXPECT_EQ(Menu(), QStringList({Grupo(), Entrada("D802101", "REPOSICION LOCAL CENTRO"),
                                   Entrada("D802102", "Pedido DAna")}));
    // Saved again as typed the same way: still one template and one entry.
    Abre(QStringLiteral("Pedido D'Ana"));
    Graba();
    EXPECT_EQ(Filas("SELECT count(*) FROM V_CPTES_MODELO_CAB WHERE nombre = 'Pedido DAna'"),
              QStringList{"1"});
    EXPECT_EQ(Claves(), QStringList({"D802101 REPOSICION LOCAL CENTRO", "D802102 Pedido DAna"}));
}

TEST_F(Anclaje, ANameWithANulIsStoredAndAnchoredWithoutIt) {
    // The embedded NUL is dropped from the stored name, so "AB\0CD" is stored as "ABCD". An empty
    // AUX_ERR means the save logged no error.
    const QString nombre = QStringLiteral("AB") + QChar(u'\0') + QStringLiteral("CD");
    GrabaNueva(nombre, true);
    EXPECT_EQ(Filas("SELECT nombre FROM V_CPTES_MODELO_CAB WHERE IdVardelio = 3"), QStringList{"ABCD"});
    EXPECT_EQ(Menu(), QStringList({Grupo(), Entrada("D802101", "REPOSICION LOCAL CENTRO"),
                                   Entrada("D802102", "ABCD")}));
    // The next save finds its entry and leaves one template and one entry.
    Abre(nombre);
    Graba();
    EXPECT_EQ(Filas("SELECT count(*) FROM V_CPTES_MODELO_CAB WHERE nombre = 'ABCD'"), QStringList{"1"});
    EXPECT_EQ(Claves(), QStringList({"D802101 REPOSICION LOCAL CENTRO", "D802102 ABCD"}));
    EXPECT_EQ(Filas("SELECT count(*) FROM AUX_ERR"), QStringList{"0"});
}

TEST_F(Anclaje, PastNinetyNineEntriesKeysStayUnique) {
    // The arg call zero-pads n to two digits, so 2 gives D802102 and 99 gives D802199. Together
    // with the demo's 01, that fills every two-digit number.
    for (int n = 2; n <= 99; ++n)
        Ejecuta(QStringLiteral("INSERT INTO TA_MENU (MENU,TITULO,CLAVE,NOMBRE,IMAGEN,PROCESO,HABILITADO) "
                               "VALUES ('KOLM','D8021','D8021%1','M%1','Stock','',1)")
                    .arg(n, 2, 10, QLatin1Char('0')));
    // Past 99 the suffix grows to three digits, D8021100 then D8021101, instead of wrapping onto a
    // key already in use.
    GrabaNueva(QStringLiteral("CIEN"), true);
    GrabaNueva(QStringLiteral("CIENTO UNO"), true);
    EXPECT_EQ(
        Filas("SELECT CLAVE FROM TA_MENU WHERE TITULO = 'D8021' AND NOMBRE LIKE 'CIEN%' ORDER BY NOMBRE"),
        QStringList({"D8021100", "D8021101"}));
    EXPECT_EQ(Filas("SELECT count(*) FROM TA_TAREAS WHERE TAREA IN ('D8021100', 'D8021101')"),
              QStringList{"2"});
}

// D802102 already exists under group D90. The next number for D8021 therefore collides, and the
// database refuses the insert.
TEST_F(Anclaje, ARefusedInsertStoresNeitherTheTemplateNorItsEntry) {
    // A key of another group already holds the next number.
    Ejecuta("INSERT INTO TA_MENU (MENU,TITULO,CLAVE,NOMBRE,IMAGEN,PROCESO,HABILITADO) "
            "VALUES ('KOLM','D90','D802102','ajeno','Stock','',1)");
    PreparaNueva(QStringLiteral("CHOCA"), true);
    guion.Limpia();
    guion.AgregaRespuesta(Respuesta::Si);
    // The first answer confirms the save. The second, Abortar, answers the error box that reports
    // the refused insert.
    guion.AgregaRespuesta(Respuesta::Abortar);
    F().UtilVox1_click(QStringLiteral("GRABAR"));

    // The template is not stored either; the refusal is shown in the save's box.
    EXPECT_TRUE(Prueba(F()).ErrorValidacion());
    EXPECT_EQ(Filas("SELECT count(*) FROM V_CPTES_MODELO_CAB WHERE nombre = 'CHOCA'"), QStringList{"0"});
    // Two boxes are expected: the confirmation and the error box.
    ASSERT_EQ(guion.Registros().size(), 2u) << guion.Mensajes().join(u'\n').toStdString();
    const auto& aviso = guion.Registros()[1];
    EXPECT_TRUE(aviso.texto.contains("(2627)")) << aviso.texto.toStdString();
    EXPECT_EQ(aviso.estilo, Estilo::AbortarReintentarIgnorar | Estilo::Critico);
    EXPECT_EQ(aviso.titulo, QStringLiteral("Aviso al Operador - ACTUALIZAR DATOS"));
    EXPECT_EQ(Claves(), QStringList{"D802101 REPOSICION LOCAL CENTRO"});
    EXPECT_EQ(Filas("SELECT count(*) FROM TA_TAREAS WHERE TAREA = 'D802102'"), QStringList{"0"});
}

TEST_F(Anclaje, AFailingMenuQueryIsReportedAndNothingIsStored) {
    // The menu table cannot be read: the error goes to the save's report and Abort ends the
    // save; the template is not stored, and the window keeps it.
    Ejecuta(RenombraTabla("TA_MENU", "TA_MENU_FUERA"));
    PreparaNueva(QStringLiteral("SIN MENU"), true);
    guion.Limpia();
    guion.AgregaRespuesta(Respuesta::Si);
    guion.AgregaRespuesta(Respuesta::Abortar);
    F().UtilVox1_click(QStringLiteral("GRABAR"));
    const auto registros = guion.Registros();
    ASSERT_EQ(registros.size(), 2u) << guion.Mensajes().join(u'\n').toStdString();
    // A second attempt answered with Ignorar must show the same error text, followed by "No se
    // grabó nada.". mid(1) skips the confirmation question.
    guion.Limpia();
    guion.AgregaRespuesta(Respuesta::Si);
    guion.AgregaRespuesta(Respuesta::Ignorar);
    F().UtilVox1_click(QStringLiteral("GRABAR"));
    EXPECT_EQ(guion.Mensajes().mid(1), QStringList({registros[1].texto, "No se grabó nada."}));
    // The table is renamed back before the assertions below, which query TA_MENU through Claves().
    Ejecuta(RenombraTabla("TA_MENU_FUERA", "TA_MENU"));

    const auto& aviso = registros[1];
    EXPECT_EQ(aviso.titulo, QStringLiteral("Aviso al Operador - ACTUALIZAR DATOS"));
    EXPECT_EQ(aviso.estilo, Estilo::AbortarReintentarIgnorar | Estilo::Critico);
    EXPECT_TRUE(Prueba(F()).ErrorValidacion());
    EXPECT_EQ(Filas("SELECT count(*) FROM V_CPTES_MODELO_CAB WHERE nombre = 'SIN MENU'"), QStringList{"0"});
    EXPECT_EQ(Claves(), QStringList{"D802101 REPOSICION LOCAL CENTRO"});
    EXPECT_EQ(Filas("SELECT count(*) FROM TA_TAREAS WHERE TAREA = 'D802102'"), QStringList{"0"});
    // A failed save keeps the typed name in the window and leaves it out of the validating-save
    // state.
    EXPECT_EQ(Campo("NOMBRE").Text(), QStringLiteral("SIN MENU"));
    EXPECT_FALSE(Prueba(F()).ValidandoGrabacion());
}

#ifdef MODELOS_PRUEBAS_TSQL
// A site's login without DELETE on TA_MENU, then INSERT revoked while it is connected: a template
// with no entry saves as ever (no DELETE is sent); unticking or deleting an anchored one, or
// anchoring a new one, stores neither the template nor its entry, and says so once, in words.
TEST_F(Anclaje, WithoutARightOfTheMenuNeitherTheTemplateNorItsEntryIsStored) {
    // A separate login for the test database. DerechoSitio is called with the DELETE right on
    // TA_MENU, matching the comment above, which describes a login without DELETE.
    const QString login = BaseTsql() + "_sitio";
    CreaLoginSitio(login, BaseTsql());
    DerechoSitio(BaseTsql(), login, "DELETE", "TA_MENU", true);
    // The form is destroyed and rebuilt, and the session restarted, so the window connects through
    // the new login.
    form.reset();
    ReiniciaSesion();
    form = std::make_unique<FrmVardelio>();
    form->Form_Load(LineaSesionTsql(BaseTsql(), login));
    // Saving an unanchored template must still work without DELETE. The snapshot taken afterwards
    // is what each refused action must leave unchanged.
    Abre("AJUSTE ROTURAS");
    Graba();
    const QStringList antes =
        Menu() + Derechos() + Filas("SELECT nombre, AnclarAlMenu FROM V_CPTES_MODELO_CAB");
    // Queues two Yes answers and clicks the button. It expects exactly one message containing
    // "permis", which names the login, the right, TA_MENU and the database. Menu rows, rights and
    // stored templates must all be unchanged.
    const auto rechazado = [&](const char* boton, const QString& derecho) {
        guion.Limpia();
        guion.AgregaRespuesta(Respuesta::Si);
        guion.AgregaRespuesta(Respuesta::Si);
        F().UtilVox1_click(boton);
        EXPECT_EQ(guion.Mensajes().filter("permis"),
                  QStringList{"El usuario \"" + login + "\" no tiene permiso de " + derecho +
                              " sobre la tabla TA_MENU de la base \"" + BaseTsql() +
                              "\". No se grabó nada."});
        EXPECT_EQ(Menu() + Derechos() + Filas("SELECT nombre, AnclarAlMenu FROM V_CPTES_MODELO_CAB"), antes);
    };
    // With the box unticked, saving must delete the entry. Deleting the template must also delete
    // the entry. Both need DELETE and are refused.
    Abre("REPOSICION LOCAL CENTRO");
    F().ChkAnclar.setValue(0);
    rechazado("GRABAR", "DELETE");
    rechazado("BORRAR", "DELETE");
    // INSERT is now removed too. The form is reset so that a new anchored template needs an INSERT
    // into TA_MENU.
    DerechoSitio(BaseTsql(), login, "INSERT", "TA_MENU", true);
    F().Inicializa();
    PreparaNueva("SIN MENU", true);
    rechazado("GRABAR", "INSERT");
}
#endif

} // namespace
