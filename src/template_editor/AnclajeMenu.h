#pragma once

#include <QString>
#include <functional>
#include <vector>

// A template's entry in the suite's menu: the menu program shows the entries of the group
// "D8021" in TA_MENU to the users holding a right to them in TA_TAREAS, and runs the stock
// program with the template's name. The statements are written as the suite writes them and run
// as steps of the save's or the delete's own transaction, under its lock, so that the template
// and its entry are stored whole or not at all: what the menu holds is read and the rights the
// writes use are checked before the template's batch, the writes come after it. Each step may
// raise ErrorSistema (229 in words for a right the login lacks); the transaction's rollback
// undoes whatever ran. The window decides whether a template is anchored.
class AnclajeMenu {
public:
    using Pasos = std::vector<std::function<void()>>;

    // The entry of template `nombre` (as stored) written, with the group and the logged user's
    // rights to both when missing (`ancla`), or removed with every user's rights to it, and the
    // group with its rights when left empty.
    AnclajeMenu(const QString& nombre, bool ancla);

    // Before anything is stored: the rights to read the menu, what it holds of the group and of
    // the template's entry, then the rights the writes will use.
    Pasos Lecturas();
    // After the template's batch: the entry written or removed (an entry already there only runs
    // the template again; no entry, nothing removed).
    Pasos Escrituras();

    // What the entry of a template runs, and the caption of the entries' group.
    static QString ProcesoModelo(const QString& nombre);
    static QString TituloGrupoModelos();
    // The inserts: the group, a template's entry (`nombre` as stored) and a user's right; the
    // texts are written into the menu tables as they stand.
    static QString SentenciaGrupoMenu();
    static QString SentenciaEntradaMenu(const QString& clave, const QString& nombre);
    static QString SentenciaDerechoMenu(const QString& usuario, const QString& clave);

private:
    QString nombre_;
    QString nombreSql_; // between apostrophes
    bool ancla_;
    bool hayHijos_ = false;
    qint64 numero_ = 1; // of a new entry's key
    QString clave_;     // the template's entry's, empty when it has none
    bool grupoVacio_ = false;
};
