#pragma once
// The small code tables of partners, persons and contacts (types, legal forms, titles,
// functions, offices, states, ...): each is one table with a key the database gives and one
// text, managed by one list and one form that read the table's description below.
#include "platform/WinTypes.h"
#include <QList>
#include <QString>

struct SCodeTable {
    // What a choice in the list keeps.
    enum EChoice { eNameAndId, eCodeAndText, eName };
    // The text a row shows in a list column.
    enum ECell { eCellText, eCellCode };

    struct SColumn {
        QString title;
        int width;
        int format; // LVCFMT_*
        int type;   // CDorvoListColumnInfo::EType
        ECell cell;
    };
    // A table whose rows name a row of this one: its delete is refused while one does.
    struct SUse {
        QString table;
        QString column;
    };

    QString table;      // as SQL names it
    bool textKey;       // the key is a text holding a number
    QString textColumn; // the one text
    int textLimit;
    bool upperCase; // typed letters become capitals
    UINT listTemplate;
    QString listCaption; // "singular/plural/article"
    UINT formTemplate;
    QString formCaption;
    QString fieldLabel;
    QList<SColumn> columns;
    QString sort;
    EChoice choice;
    QString deleteQuestion;
    // The rows whose code cell is empty are left alone by modify, show and delete.
    bool needsCode = false;
    // Icon strips of the rows (16 pixels) and of the form's button (32 pixels); 0: no icon.
    UINT smallStrip = 0;
    UINT largeStrip = 0;
    // What a row saved without a chosen icon stores.
    long noIcon = 0;
    // The channel type's switches of the communication commands.
    bool channelSwitches = false;
    QList<SUse> uses;

    static const SCodeTable& TipoRecapito();
    static const SCodeTable& TipoAzienda();
    static const SCodeTable& FormaGiuridica();
    static const SCodeTable& TipoSede();
    static const SCodeTable& Titolo();
    static const SCodeTable& Funzione();
    static const SCodeTable& Qualifica();
    static const SCodeTable& Ufficio();
    static const SCodeTable& CentroDiCosto();
    static const SCodeTable& AreaContatto();
    static const SCodeTable& StatoContatto();
    static const SCodeTable& TipoContatto();
};
