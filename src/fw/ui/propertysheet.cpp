#include "fw/ui/propertysheet.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QVBoxLayout>

namespace fw {

PropertySheet::PropertySheet(const QString& caption, QWidget* parent, int startPage)
    : QDialog(parent), m_tabs(new QTabWidget(this)),
      m_buttons(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this)),
      m_start(startPage) {
    setWindowTitle(caption);
    auto* layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(m_tabs);
    layout->addWidget(m_buttons);
    SetControlId(okButton(), 1);
    SetControlId(cancelButton(), 2);
    connect(m_buttons, &QDialogButtonBox::accepted, this, &PropertySheet::accept);
    connect(m_buttons, &QDialogButtonBox::rejected, this, &PropertySheet::reject);
    connect(m_tabs, &QTabWidget::currentChanged, this, &PropertySheet::tabChanged);
    // OK and Cancel are described by the table of the page in front.
    new HelpContext(m_buttons, HelpContext::TableProvider([this] {
                        const PropertyPage* p = activePage();
                        return p ? p->helpIds() : std::span<const HelpIdPair>{};
                    }));
}

PropertySheet::~PropertySheet() = default;

PropertyPage* PropertySheet::addPage(std::unique_ptr<PropertyPage> page) {
    PropertyPage* raw = page.get();
    const QString title = raw->title();
    m_tabs->addTab(page.release(), title); // the tab widget is its Qt parent from here on
    m_pages.push_back(raw);
    return raw;
}

PropertyPage* PropertySheet::page(int index) const {
    return index >= 0 && index < pageCount() ? m_pages[size_t(index)] : nullptr;
}

QPushButton* PropertySheet::okButton() const {
    return m_buttons->button(QDialogButtonBox::Ok);
}

QPushButton* PropertySheet::cancelButton() const {
    return m_buttons->button(QDialogButtonBox::Cancel);
}

void PropertySheet::setContextHelp(bool on) {
    setWindowFlag(Qt::WindowContextHelpButtonHint, on);
}

void PropertySheet::ensureInitialized() {
    if (m_active >= 0 || m_pages.empty())
        return;
    showTab(m_start >= 0 && m_start < pageCount() ? m_start : 0);
}

namespace {

// The page's first control that takes the keyboard, in tab order.
QWidget* firstField(QWidget* page) {
    for (QWidget* w = page->nextInFocusChain(); w && w != page; w = w->nextInFocusChain())
        if (page->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) && w->isEnabled() &&
            w->isVisibleTo(page))
            return w;
    return nullptr;
}

} // namespace

void PropertySheet::showEvent(QShowEvent* event) {
    ensureInitialized();
    QDialog::showEvent(event);
    // Typing goes into the page, not to the tabs or the buttons.
    focusFirstField();
}

void PropertySheet::focusFirstField() {
    if (PropertyPage* p = activePage())
        if (QWidget* field = firstField(p))
            field->setFocus(Qt::TabFocusReason);
}

void PropertySheet::putInFront(int index) {
    const QSignalBlocker quiet(m_tabs); // a switch made here is no tab click
    m_tabs->setCurrentIndex(index);
}

void PropertySheet::showTab(int index) {
    putInFront(index);
    m_active = index;
    m_pages[size_t(index)]->OnSetActive();
    if (isVisible())
        focusFirstField();
}

bool PropertySheet::setActivePage(int index) {
    if (!page(index))
        return false;
    if (m_active < 0) {
        m_start = index;
        return true;
    }
    if (index == m_active)
        return true;
    if (!activePage()->OnKillActive())
        return false;
    showTab(index);
    return true;
}

void PropertySheet::tabChanged(int index) {
    if (m_active < 0 || index == m_active)
        return;
    // The tab bar has already switched: put the old page back in front while it checks
    // its data, so a refusal leaves it showing with the bad control focused.
    putInFront(m_active);
    setActivePage(index);
}

void PropertySheet::accept() {
    ensureInitialized();
    if (activePage() && !activePage()->OnKillActive())
        return;
    for (int i = 0; i < pageCount(); ++i) {
        PropertyPage* p = m_pages[size_t(i)];
        if (!p->hasBeenShown() || p->UpdateData(true))
            continue;
        // Bring the page that refused to the front, its bad control focused.
        putInFront(i);
        m_active = i;
        if (QWidget* focus = p->focusWidget())
            focus->setFocus(Qt::OtherFocusReason);
        return;
    }
    for (PropertyPage* p : m_pages)
        if (p->hasBeenShown())
            p->OnOK();
    QDialog::accept();
}

void PropertySheet::reject() {
    for (PropertyPage* p : m_pages)
        if (p->hasBeenShown())
            p->OnCancel();
    QDialog::reject();
}

} // namespace fw
