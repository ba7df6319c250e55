#pragma once
// A field of the report-parameter dialogs chosen in a list: the chosen row's code (where the
// dialog shows it) and description, both read-only, "..." opening the list and "X" clearing
// the choice. A row is named by its code (classification, lines, seasons) or by its id
// (sites); cancelling the list keeps the choice.
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

class CDorvoParserDialog;
class QLineEdit;
class QPushButton;

class CParserCampoScelta : public QWidget {
    Q_OBJECT
public:
    struct SScelta {
        QString codice;
        QString descrizione;
        long id = -1;
    };
    // The list for choosing one row: the row, or nothing when cancelled.
    using Lista = std::function<std::optional<SScelta>()>;

    CParserCampoScelta(QWidget* parent, bool codice, Lista lista);
    ~CParserCampoScelta() override;

    QString GetCodice() const { return m_scelta.codice; }
    QString GetDescrizione() const { return m_scelta.descrizione; }
    // -1 for none.
    long GetId() const { return m_scelta.id; }
    void SetScelta(const SScelta& scelta);
    void Cancella() { SetScelta({}); }
    // "..." and "X" (the texts stay shown).
    void Abilita(bool enable);

    QLineEdit* Codice() const { return m_editCodice; }
    QLineEdit* Descrizione() const { return m_editDescrizione; }
    QPushButton* Scegli() const { return m_buttonScegli; }
    QPushButton* Pulisci() const { return m_buttonPulisci; }

    void OnScegli();

    // The lists of the dialog's database for choosing one row: a company's sites (the company
    // locked), categories, families, groups, lines, seasons.
    static Lista ListaSedi(CDorvoParserDialog* dialog, std::function<long()> societa);
    static Lista ListaCategorie(CDorvoParserDialog* dialog);
    static Lista ListaFamiglie(CDorvoParserDialog* dialog);
    static Lista ListaGruppi(CDorvoParserDialog* dialog);
    static Lista ListaLinee(CDorvoParserDialog* dialog);
    static Lista ListaStagioni(CDorvoParserDialog* dialog);

private:
    Lista m_lista;
    SScelta m_scelta;
    QLineEdit* m_editCodice = nullptr;
    QLineEdit* m_editDescrizione;
    QPushButton* m_buttonScegli;
    QPushButton* m_buttonPulisci;
};
