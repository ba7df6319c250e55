/*
 * Lets the user fill in a list of typed parameters in a property grid and hands the values back
 * when OK accepts them. OnEventLoad works on copies of the parameters, puts in the values
 * remembered in the registry and gives each copy a grid row suited to its type. The rows' editors
 * write each accepted change straight into the copy as text. OnEventOK checks the copies, then
 * writes them to the original parameters and to the registry, so leaving by Cancel changes
 * neither. Editors point to rows and rows to copies, which fixes the order of destruction.
 */
#include "framework/lists/CDlgStandardParser.h"

#include "dblib/Decimal.h"
#include "dblib/TypedNumber.h"
#include "framework/lists/CDorvoExtGridCellPercentage.h"
#include "framework/messages/CMessageBoxUtility.h"
#include "platform/COleDateTime.h"
#include "platform/LocaleService.h"
#include "platform/MessageBox.h"
#include "platform/widgets/CDataExchange.h"
#include "platform/widgets/CDialogItem.h"
#include "platform/widgets/CPropertyGrid.h"
#include "platform/widgets/CPropertyStore.h"
#include "platform/widgets/CPropertyValue.h"

#include <QCheckBox>
#include <QDateTimeEdit>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

IMPLEMENT_DYNAMIC(CDlgStandardParser, CDorvoDialog)

namespace {

// The value as a decimal number; 0 for a text that is none.
Decimal numberOf(const QString& text) {
    // The invariant locale matches the form in which the number rows store their values, with a
    // decimal point whatever the user's settings.
    return Decimal(text.trimmed(), LOCALE_INVARIANT);
}

// The line edit of an editor (the editor itself, or the one inside a path editor).
QLineEdit* lineOf(QWidget* editor) {
    if (auto* line = qobject_cast<QLineEdit*>(editor))
        return line;
    // findChild also looks below direct children. A null editor gives null, so callers test the
    // result.
    return editor ? editor->findChild<QLineEdit*>() : nullptr;
}

} // namespace

// ---------------------------------------------------------------------------------------
// The grid rows of the parameters

class CDlgStandardParser::CParam::CConfigPropertyValueBase : public CPropertyValue {
public:
    explicit CConfigPropertyValueBase(CParam* param) : CPropertyValue(param->GetLabel()), m_pParam(param) {
        SetDescription(param->GetLabel());
    }

protected:
    // Points back to the parameter that made this row and is not owned by it; the parameter must
    // outlive the editors, which read and write through it.
    CParam* m_pParam;
};

// A check box row that stores "1" or "0".
class CDlgStandardParser::CParam::CConfigPropertyValueBool : public CConfigPropertyValueBase {
public:
    using CConfigPropertyValueBase::CConfigPropertyValueBase;

    QWidget* CreateEditor(QWidget* parent) override {
        auto* box = new QCheckBox(parent);
        // A number other than zero counts as checked, so "1" and "2" both do; an empty value reads
        // as 0 and leaves the box clear.
        box->setChecked(!numberOf(m_pParam->GetValue()).IsZero());
        ShowState(box);
        // Connected after setChecked, so opening the editor stores nothing: a value of "2" stays
        // "2" until the user toggles. The box as context ends the connection when the editor is
        // deleted.
        QObject::connect(box, &QCheckBox::toggled, box, [this, box] { Apply(box); });
        return box;
    }
    void Apply(QWidget* editor) override {
        auto* box = static_cast<QCheckBox*>(editor);
        ShowState(box);
        m_pParam->SetValue(box->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    }

private:
    static void ShowState(QCheckBox* box) {
        box->setText(box->isChecked() ? QStringLiteral("Sì") : QStringLiteral("No"));
    }
};

// One row class for dates, times and both together. The mode sets the format shown and the format
// stored, which differ: 5 March 2024 shows as 05/03/2024 and is stored as 2024-03-05.
class CDlgStandardParser::CParam::CConfigPropertyValueDateTime : public CConfigPropertyValueBase {
public:
    enum EMode { modeDate, modeDateTime, modeTime };

    CConfigPropertyValueDateTime(CParam* param, EMode mode) : CConfigPropertyValueBase(param), m_mode(mode) {}

    QWidget* CreateEditor(QWidget* parent) override {
        auto* edit = new QDateTimeEdit(parent);
        edit->setDisplayFormat(m_mode == modeDate       ? QStringLiteral("dd/MM/yyyy")
                               : m_mode == modeDateTime ? QStringLiteral("dd/MM/yyyy HH:mm:ss")
                                                        : QStringLiteral("HH:mm:ss"));
        edit->setCalendarPopup(m_mode != modeTime);
        // The smallest value stands for "no value" and shows empty.
        edit->setMinimumDateTime(QDateTime(QDate(100, 1, 1), QTime(0, 0)));
        // Qt treats an empty special text as none set, so a space is used to make the smallest
        // value look blank.
        edit->setSpecialValueText(QStringLiteral(" "));
        COleDateTime value;
        // An empty or unreadable value takes the else branch and shows as "no value".
        if (value.ParseDateTime(m_pParam->GetValue(), 0, LOCALE_USER_DEFAULT) &&
            value.GetStatus() == COleDateTime::valid) {
            QDateTime dt = value.ToQDateTime();
            // The time alone matters in this mode. A fixed date far from the minimum keeps a
            // stored 00:00:00 from being taken for "no value".
            if (m_mode == modeTime)
                dt.setDate(QDate(2000, 1, 1));
            edit->setDateTime(dt);
        } else {
            edit->setDateTime(edit->minimumDateTime());
        }
        // Connected after the first setDateTime, so showing a value does not store it again in
        // another form.
        QObject::connect(edit, &QDateTimeEdit::dateTimeChanged, edit, [this, edit] { Apply(edit); });
        return edit;
    }
    void Apply(QWidget* editor) override {
        auto* edit = static_cast<QDateTimeEdit*>(editor);
        const QDateTime dt = edit->dateTime();
        // Turns the blank state back into an empty value, which the mandatory check in OnEventOK
        // can recognise.
        if (dt == edit->minimumDateTime()) {
            m_pParam->SetValue(QString());
            return;
        }
        switch (m_mode) {
        case modeDate:
            m_pParam->SetValue(dt.toString(QStringLiteral("yyyy-MM-dd")));
            break;
        case modeDateTime:
            m_pParam->SetValue(dt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
            break;
        case modeTime:
            m_pParam->SetValue(dt.toString(QStringLiteral("HH:mm:ss")));
            break;
        }
    }

private:
    EMode m_mode;
};

// The plain text row, also used for unknown types, and the base of the two path rows, which
// replace the editor but keep this way of storing.
class CDlgStandardParser::CParam::CConfigPropertyValueText : public CConfigPropertyValueBase {
public:
    using CConfigPropertyValueBase::CConfigPropertyValueBase;

    QWidget* CreateEditor(QWidget* parent) override {
        auto* line = new QLineEdit(m_pParam->GetValue(), parent);
        Connect(line, line);
        return line;
    }
    void Apply(QWidget* editor) override {
        if (QLineEdit* line = lineOf(editor))
            m_pParam->SetValue(line->text());
    }

protected:
    void Connect(QLineEdit* line, QWidget* editor) {
        // Apply is virtual, so the file name row's own version runs through this same connection.
        // The editor is passed on, not the line, because a path editor is a container around its
        // line.
        QObject::connect(line, &QLineEdit::textChanged, editor, [this, editor] { Apply(editor); });
    }
    // A line edit and a "..." button that opens a file or folder picker.
    QWidget* PathEditor(QWidget* parent, QFileDialog::FileMode mode, const QString& title) {
        auto* box = new QWidget(parent);
        auto* layout = new QHBoxLayout(box);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(2);
        auto* line = new QLineEdit(m_pParam->GetValue(), box);
        auto* button = new QToolButton(box);
        button->setText(QStringLiteral("..."));
        layout->addWidget(line, 1);
        layout->addWidget(button);
        // Passes the container, in which Apply finds the line by way of lineOf.
        Connect(line, box);
        // Captures the widgets and settings by value and not the row itself; the picked path
        // reaches the parameter through the line's textChanged signal.
        QObject::connect(button, &QToolButton::clicked, box, [box, line, mode, title] {
            QFileDialog picker(box, title);
            picker.setOption(QFileDialog::DontUseNativeDialog);
            picker.setFileMode(mode);
            if (mode == QFileDialog::Directory)
                picker.setOption(QFileDialog::ShowDirsOnly);
            // Lets the picker start from the path already entered.
            if (!line->text().isEmpty())
                picker.selectFile(line->text());
            // A cancelled picker leaves the line as it was.
            if (picker.exec() == QDialog::Accepted && !picker.selectedFiles().isEmpty())
                line->setText(picker.selectedFiles().constFirst());
        });
        return box;
    }
};

// Stores the text as typed, using the inherited Apply; the label goes into the picker's title.
class CDlgStandardParser::CParam::CConfigPropertyValueFolderName : public CConfigPropertyValueText {
public:
    using CConfigPropertyValueText::CConfigPropertyValueText;

    QWidget* CreateEditor(QWidget* parent) override {
        return PathEditor(
            parent, QFileDialog::Directory,
            QStringLiteral("Selezionare una cartella per il parametro: \"%1\".").arg(m_pParam->GetLabel()));
    }
};

class CDlgStandardParser::CParam::CConfigPropertyValueFileName : public CConfigPropertyValueText {
public:
    using CConfigPropertyValueText::CConfigPropertyValueText;

    QWidget* CreateEditor(QWidget* parent) override {
        return PathEditor(parent, QFileDialog::ExistingFile, m_pParam->GetLabel());
    }
    void Apply(QWidget* editor) override {
        // Drops quotation marks from the stored value, so a path pasted as "C:\dati\a.txt" with
        // its quotes is kept without them. The line itself still shows what was typed.
        if (QLineEdit* line = lineOf(editor))
            m_pParam->SetValue(QString(line->text()).remove(QLatin1Char('"')));
    }
};

// A right-aligned line for numbers. Subclasses change how many decimals are taken and how the
// value shows, while Apply stays the same for them.
class CDlgStandardParser::CParam::CConfigPropertyValueNumber : public CConfigPropertyValueBase {
public:
    using CConfigPropertyValueBase::CConfigPropertyValueBase;

    QWidget* CreateEditor(QWidget* parent) override {
        auto* line = new QLineEdit(parent);
        line->setAlignment(Qt::AlignRight);
        // Set before the connection below, so that a rounded or grouped display is not written
        // back as the value.
        line->setText(Shown());
        QObject::connect(line, &QLineEdit::textChanged, line, [this, line] { Apply(line); });
        return line;
    }
    void Apply(QWidget* editor) override {
        QLineEdit* line = lineOf(editor);
        if (!line)
            return;
        // By the one rule for typed numbers; empty stays empty. A refused text keeps the
        // value before it and its message stops OK.
        m_pParam->m_strRefusal.clear();
        // The refusal is already cleared at this point, so emptying the field after a bad entry
        // removes its message. Blanks count as empty, and OnEventOK decides whether that is
        // allowed.
        if (line->text().trimmed().isEmpty()) {
            m_pParam->SetValue(QString());
            return;
        }
        Decimal value;
        // An integer row asks for 0 decimals whatever Decimals() says. The accepted number is
        // stored in invariant form without grouping, so that numberOf can read it back.
        if (TypedNumber(Integer() ? 0 : Decimals(), true).Read(line->text(), &value, &m_pParam->m_strRefusal))
            m_pParam->SetValue(value.ToString2(LOCALE_INVARIANT, false));
    }

protected:
    // Works in two places: Apply then takes no decimals, and Shown rounds to none.
    virtual bool Integer() const { return false; }
    // Numbers take any decimals a Decimal holds; percentages two.
    virtual int Decimals() const { return DECIMAL_MAX_SCALE; }
    virtual bool Grouped() const { return true; }

    // The value as it shows: in Italian, with as many decimals as it has.
    virtual QString Shown() const {
        // Without this test an empty value would show as 0, since numberOf gives 0 for it.
        if (m_pParam->GetValue().trimmed().isEmpty())
            return QString();
        // A stored 1234.5 shows as 1.234,5 with Italian settings and grouping. For an integer row,
        // a value that came in with decimals is rounded for display and the parameter keeps its
        // own until the user types.
        Decimal value = numberOf(m_pParam->GetValue());
        if (Integer())
            value = value.Fixed().Round3(0);
        return value.ToString2(LOCALE_SYSTEM, Grouped());
    }
};

// Changes the display and the limit on decimals; typed text still goes through the inherited Apply
// and its refusals.
class CDlgStandardParser::CParam::CConfigPropertyValuePercentage : public CConfigPropertyValueNumber {
public:
    using CConfigPropertyValueNumber::CConfigPropertyValueNumber;

protected:
    int Decimals() const override { return 2; }
    // As the framework's percentage cell shows it: the stored number is the percentage
    // itself ("22,50" for 22.50).
    QString Shown() const override {
        return CDorvoExtGridCellPercentage().GetText(m_pParam->GetValue().trimmed());
    }
};

// Whole numbers, made from the number row by its two switches.
class CDlgStandardParser::CParam::CConfigPropertyValueInteger : public CConfigPropertyValueNumber {
public:
    using CConfigPropertyValueNumber::CConfigPropertyValueNumber;

protected:
    bool Integer() const override { return true; }
    // Without grouping: integer parameters are mostly years, numbers and codes.
    bool Grouped() const override { return false; }
};

// ---------------------------------------------------------------------------------------
// The parameter

CDlgStandardParser::CParam::CParam(const QString& type, const QString& name, const QString& label,
                                   bool mandatory, const QString& value, bool ignoreOldValue)
    : m_strType(type), m_strName(name), m_strLabel(label), m_bMandatory(mandatory), m_strValue(value),
      m_bIgnoreOldValue(ignoreOldValue) {}

// Makes the row at the first call and returns the same one afterwards. The row points to this
// object, so a copied parameter must not go on using the row of its source.
CPropertyValue* CDlgStandardParser::CParam::GetPropertyValue() {
    if (m_pPropertyValue)
        return m_pPropertyValue;
    using Mode = CConfigPropertyValueDateTime::EMode;
    // The names are compared exactly, including case: "date" gives a date row, while "Date" ends
    // up as plain text like other unknown types.
    const QString& t = m_strType;
    if (t == QLatin1String("bool"))
        m_pPropertyValue = new CConfigPropertyValueBool(this);
    else if (t == QLatin1String("date"))
        m_pPropertyValue = new CConfigPropertyValueDateTime(this, Mode::modeDate);
    else if (t == QLatin1String("datetime"))
        m_pPropertyValue = new CConfigPropertyValueDateTime(this, Mode::modeDateTime);
    else if (t == QLatin1String("time"))
        m_pPropertyValue = new CConfigPropertyValueDateTime(this, Mode::modeTime);
    else if (t == QLatin1String("filename"))
        m_pPropertyValue = new CConfigPropertyValueFileName(this);
    else if (t == QLatin1String("foldername"))
        m_pPropertyValue = new CConfigPropertyValueFolderName(this);
    else if (t == QLatin1String("integer"))
        m_pPropertyValue = new CConfigPropertyValueInteger(this);
    else if (t == QLatin1String("number"))
        m_pPropertyValue = new CConfigPropertyValueNumber(this);
    else if (t == QLatin1String("percentage"))
        m_pPropertyValue = new CConfigPropertyValuePercentage(this);
    else
        m_pPropertyValue = new CConfigPropertyValueText(this);
    return m_pPropertyValue;
}

// ---------------------------------------------------------------------------------------
// The dialog

CDlgStandardParser::CDlgStandardParser(QWidget* parent, QList<CParam*>& params)
    : CDorvoDialog(IDD, parent), m_arrParams(params) {
    setWindowTitle(QStringLiteral("Parametri di filtro"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    m_editDescrizione = new QPlainTextEdit(this);
    // The description is shown for information and can't be edited; its text is filled in by
    // OnEventLoad.
    m_editDescrizione->setReadOnly(true);
    m_editDescrizione->setMaximumHeight(60);
    m_editDescrizione->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    CDialogItem::SetID(m_editDescrizione, IDC_DESCRIZIONE);
    m_wndGrid = new CPropertyGrid(this);
    CDialogItem::SetID(m_wndGrid, IDC_GRID);
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    auto* cancel = new QPushButton(QStringLiteral("Annulla"), this);
    CDialogItem::SetID(ok, IDOK);
    CDialogItem::SetID(cancel, IDCANCEL);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_editDescrizione);
    layout->addWidget(m_wndGrid, 1);
    layout->addLayout(buttons);
    resize(480, 360);
}

// Left to itself, the grid would be deleted by the QWidget destructor, after this class's members,
// and its editors would then outlive the store and the copies.
CDlgStandardParser::~CDlgStandardParser() {
    // The editors call into the rows of the store: they go first.
    delete m_wndGrid;
    m_wndGrid = nullptr;
}

// Exchanges no parameter values, because the rows write them into the copies while the user edits.
void CDlgStandardParser::DoDataExchange(CDataExchange* pDX) {
    CDorvoDialog::DoDataExchange(pDX);
}

// With the description "Vendite" and the name "anno" this gives "Vendite\anno". A parameter name
// that occurs under two descriptions is therefore remembered separately for each.
QString CDlgStandardParser::RegistryName(const CParam& param) const {
    return m_strDescrizione + QLatin1Char('\\') + param.GetName();
}

bool CDlgStandardParser::OnEventLoad() {
    m_editDescrizione->setPlainText(m_strDescrizione);
    m_pStore = std::make_unique<CPropertyStore>();
    m_arrEdited.clear();
    for (const CParam* param : std::as_const(m_arrParams)) {
        // Editing a copy keeps the original parameter untouched until OnEventOK accepts the whole
        // list.
        auto edited = std::make_unique<CParam>(*param);
        // The copied pointer leads to the original's row, which would write to the original.
        // Clearing it makes GetPropertyValue build a row for the copy.
        edited->m_pPropertyValue = nullptr;
        QString remembered;
        // A remembered value wins over the one the caller gave. If it is missing or empty, or the
        // parameter ignores old values, the caller's value stays.
        if (!edited->IgnoreOldValue() && LoadRegistryValueForClass(RegistryName(*edited), remembered) &&
            !remembered.isEmpty())
            edited->SetValue(remembered);
        // The row keeps the address of the copy. Moving the unique_ptr into m_arrEdited on the
        // next line does not move the object, so that address stays valid.
        m_pStore->ItemInsert(edited->GetPropertyValue());
        m_arrEdited.push_back(std::move(edited));
    }
    // The grid gets a plain pointer; the dialog goes on owning the store.
    m_wndGrid->SetPropertyStore(m_pStore.get());
    return true;
}

// Checks the whole list first and writes afterwards, so a failure leaves the originals and the
// registry as they were. The first parameter that fails gets the message and its editor is opened.
bool CDlgStandardParser::OnEventOK() {
    for (size_t i = 0; i < m_arrEdited.size(); ++i) {
        const CParam& param = *m_arrEdited[i];
        // Comes before the mandatory check because a refused text leaves the earlier value in
        // place, and that value could pass as filled in.
        if (!param.GetRefusal().isEmpty()) {
            AfxMessageBox(QStringLiteral("ATTENZIONE!\nParametro \"%1\": %2").arg(param.GetLabel(), param.GetRefusal()),
                          MB_ICONERROR);
            // The index serves as row number too, since OnEventLoad inserts the rows in the order
            // of the copies.
            m_wndGrid->OpenEditor(static_cast<int>(i));
            return false;
        }
        if (param.IsMandatory() && param.GetValue().isEmpty()) {
            AfxMessageBox(QStringLiteral("ATTENZIONE!\nIl parametro \"%1\" non può essere vuoto.")
                              .arg(param.GetLabel()),
                          MB_ICONERROR);
            m_wndGrid->OpenEditor(static_cast<int>(i));
            return false;
        }
    }
    // Copy and original are paired by position, and the second bound stops the loop should the
    // caller's list be the shorter one.
    for (size_t i = 0; i < m_arrEdited.size() && i < static_cast<size_t>(m_arrParams.size()); ++i) {
        m_arrParams[static_cast<qsizetype>(i)]->SetValue(m_arrEdited[i]->GetValue());
        // Also stores values of parameters that ignore old ones; OnEventLoad just does not read
        // them. An empty value stored here is passed over at the next load, which brings the
        // caller's value back.
        StoreRegistryValueForClass(RegistryName(*m_arrEdited[i]), m_arrEdited[i]->GetValue());
    }
    return true;
}
