#pragma once
// A table of the room plan: a rounded box in the colour of its state showing its number and
// its covers. Room, number, covers, state and colour are set by the plan.
#include "platform/WinTypes.h"
#include "restaurant/diagram/CDiagramEntity.h"

#include <QFont>
#include <QSizeF>
#include <QStaticText>

class CDiagramTavolo : public CDiagramEntity {
public:
    // The colour when the state has none: light grey.
    static constexpr long kNessunColore = -1;

    static QString GetTypeString() { return QStringLiteral("tavolo"); }
    // A new table from its text form; null when the text cannot be read.
    static CDiagramEntity* CreateFromString(const QString& text);

    QString GetType() const override { return GetTypeString(); }
    void Draw(QPainter& painter) const override;

    long GetSala() const { return m_lSala; }
    void SetSala(long sala) { m_lSala = sala; }
    long GetTavolo() const { return m_lTavolo; }
    void SetTavolo(long tavolo) { m_lTavolo = tavolo; }
    long GetCoperti() const { return m_lCoperti; }
    void SetCoperti(long coperti) { m_lCoperti = coperti; }
    long GetStato() const { return m_lStato; }
    void SetStato(long stato) { m_lStato = stato; }
    // A Windows colour value: red in the low byte; kNessunColore for none.
    long GetBkColor() const { return m_lColore; }
    void SetBkColor(long colore) { m_lColore = colore; }

private:
    long m_lSala = -1;
    long m_lTavolo = 0;
    long m_lCoperti = 0;
    long m_lStato = -1;
    long m_lColore = kNessunColore;

    // The laid-out lines of the text, kept until the text, the size or the font changes.
    struct CTestoPosato {
        QString testo;
        QSizeF dimensione;
        QFont font;
        QStaticText righe[2];
        double altezza = 0;
    };
    mutable CTestoPosato m_testo;
};
