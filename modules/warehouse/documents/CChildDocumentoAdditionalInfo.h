#pragma once
// The document's free note and its six short information texts, in the footer of the document
// dialog. Labels and validity rules are the document's additional parameters ("infostr1" to
// "infostr6", "note"); the owner sets the texts before the pane is created and reads them back
// after an exchange.
#include "framework/application/CConfigAdministrator.h"
#include "framework/dialogs/CDorvoChildDialog.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;

class CChildDocumentoAdditionalInfo : public CDorvoChildDialog {
    Q_OBJECT
    DECLARE_DYNAMIC(CChildDocumentoAdditionalInfo)
public:
    enum { IDD = 8067 };
    static constexpr int kInfo = 6;
    static constexpr int kMaxInfo = 50;
    static constexpr int kMaxNote = 2000;

    explicit CChildDocumentoAdditionalInfo(QWidget* parent = nullptr, CDatabase* database = nullptr);
    ~CChildDocumentoAdditionalInfo() override;

    const QString& GetNote() const { return m_params[kInfo].m_strValue; }
    void SetNote(const QString& text) { m_params[kInfo].m_strValue = text; }
    // i from 1 to 6; a text configured as a number travels as one.
    QString GetInfo(int i) const;
    void SetInfo(int i, const QString& text);

    // The note first, then the six texts: the first whose rule fails is told; false then.
    bool CheckFields();

    bool OnEventPreLoad() override;
    // The owner stores the document: nothing to write here.
    bool OnEventNew() override { return true; }
    bool OnEventUpdate() override { return true; }

    QLabel* m_labelInfo[kInfo];
    QLineEdit* m_editInfo[kInfo];
    QLabel* m_labelNote;
    QPlainTextEdit* m_editNote;

protected:
    void DoDataExchange(CDataExchange* pDX) override;

private:
    // infostr1 to infostr6, then note.
    CConfigAdministrator::CAdditionalParam m_params[kInfo + 1];
};
