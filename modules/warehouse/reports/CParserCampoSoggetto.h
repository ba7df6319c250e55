#pragma once
// The partner field of the report-parameter dialogs: the partner's name (read-only), with
// "..." to choose a partner (all of them, customers or suppliers) and "X" to clear it; some
// dialogs add a code edit where the partner's id may be typed, looked up as a number (a text
// that is no number finds no one and leaves the name empty).
#include <QString>
#include <QWidget>

class CDatabase;
class QLineEdit;
class QPushButton;

class CParserCampoSoggetto : public QWidget {
    Q_OBJECT
public:
    enum ETipo { eTutti = 0, eClienti = 1, eFornitori = 2 };

    CParserCampoSoggetto(QWidget* parent, CDatabase* database, ETipo tipo, bool codice);
    ~CParserCampoSoggetto() override;

    void SetDatabase(CDatabase* database) { m_pDatabase = database; }
    // The partner's id: -1 for none; with a code edit, the code read as a number (-1 when
    // empty or no number).
    long GetId() const;
    // The code as typed (blanks aside); empty without a code edit.
    QString GetCodice() const;
    QString GetNome() const;
    // A chosen partner (with a code edit: its id written as the code, the name looked up).
    void SetSoggetto(long id, const QString& nome);
    // "X": no partner, empty texts.
    void Cancella();
    // The code edit, "..." and "X" (the name stays shown).
    void Abilita(bool enable);

    QLineEdit* Codice() const { return m_editCodice; }
    QLineEdit* Nome() const { return m_editNome; }
    QPushButton* Scegli() const { return m_buttonScegli; }
    QPushButton* Pulisci() const { return m_buttonPulisci; }

    // "...": the partner selection, in the field's mode.
    void OnScegli();

signals:
    void changed();

private:
    void OnCodice();

    CDatabase* m_pDatabase;
    ETipo m_eTipo;
    long m_lId = -1;
    QLineEdit* m_editCodice = nullptr;
    QLineEdit* m_editNome;
    QPushButton* m_buttonScegli;
    QPushButton* m_buttonPulisci;
};
