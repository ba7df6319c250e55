#pragma once
// The article field of the report-parameter dialogs: the code and the description (both
// read-only), "..." to choose one in the article list of no module and "X" to clear them.
#include <QWidget>

class CDatabase;
class QLineEdit;
class QPushButton;

class CParserCampoArticolo : public QWidget {
    Q_OBJECT
public:
    CParserCampoArticolo(QWidget* parent, CDatabase* database);
    ~CParserCampoArticolo() override;

    void SetDatabase(CDatabase* database) { m_pDatabase = database; }
    // The chosen article's code; empty for none.
    QString GetCodice() const;
    QString GetDescrizione() const;
    void SetArticolo(const QString& codice, const QString& descrizione);
    void Abilita(bool enable);
    // The article type the list offers, locked (-1: every type, free).
    void SetTipoArticolo(long tipo) { m_lTipoArticolo = tipo; }

    QLineEdit* Codice() const { return m_editCodice; }
    QLineEdit* Descrizione() const { return m_editDescrizione; }
    QPushButton* Scegli() const { return m_buttonScegli; }
    QPushButton* Pulisci() const { return m_buttonPulisci; }

    void OnScegli();

private:
    CDatabase* m_pDatabase;
    QLineEdit* m_editCodice;
    QLineEdit* m_editDescrizione;
    QPushButton* m_buttonScegli;
    QPushButton* m_buttonPulisci;
    long m_lTipoArticolo = -1;
};
