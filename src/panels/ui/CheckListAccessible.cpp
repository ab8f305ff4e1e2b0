/*
 * Installs a Qt accessibility factory that, for list widgets flagged by a dynamic property,
 * returns a list interface whose children are checkable items. Each item interface finds its row
 * again through a persistent index, reports its checkable, checked, selected, focused and visible
 * state, and offers one toggle action that flips the check mark. The list interface caches item
 * interfaces by index with their registered ids, prunes entries whose rows are gone during
 * lookups, and deletes the rest when it is destroyed. MakeCheckListAccessible also reports each
 * itemChanged as a checked-state change.
 */
#include "panels/ui/CheckListAccessible.h"

#include <QAccessibleWidget>
#include <QListWidget>
#include <QPersistentModelIndex>
#include <QPointer>

#include <utility>
#include <vector>

namespace qx::ui {

namespace {

// Only list widgets with this property set true get the custom interface; all others fall through
// to Qt's default.
const char* const kCheckListProperty = "qxCheckListAccessible";

// One item of the list. The cell is found again through a persistent index,
// so the interface dies quietly when the list is refilled.
class CheckItemAccessible final : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    CheckItemAccessible(QListWidget* list, const QModelIndex& index) : list_(list), index_(index) {}

    // This turns false once the list is destroyed or the row is removed. The other methods
    // dereference list_ and the row without checking, so they rely on it being true.
    bool isValid() const override { return !list_.isNull() && index_.isValid(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return list_->window()->windowHandle(); }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(list_); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    void setText(QAccessible::Text, const QString&) override {}

    QString text(QAccessible::Text t) const override
    {
        // Only Name is answered, with the item's text; every other text role is empty.
        return t == QAccessible::Name ? Item()->text() : QString();
    }

    QRect rect() const override
    {
        const QRect r = list_->visualItemRect(Item());
        // visualItemRect is in viewport coordinates, so its corner is mapped to the screen, which
        // is where accessibility clients expect rects.
        return QRect(list_->viewport()->mapToGlobal(r.topLeft()), r.size());
    }

    QAccessible::State state() const override
    {
        QAccessible::State s;
        QListWidgetItem* item = Item();
        s.checkable = true;
        s.checked = item->checkState() == Qt::Checked;
        s.focusable = true;
        s.selectable = true;
        s.selected = item->isSelected();
        s.focused = list_->hasFocus() && list_->currentItem() == item;
        // Invisible here means scrolled outside the viewport, not hidden.
        s.invisible = !list_->viewport()->rect().intersects(list_->visualItemRect(item));
        return s;
    }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
    }

    QStringList actionNames() const override { return {toggleAction()}; }
    QStringList keyBindingsForAction(const QString&) const override { return {QStringLiteral("Space")}; }

    void doAction(const QString& name) override
    {
        if (name != toggleAction())
            return;
        QListWidgetItem* item = Item();
        // setCheckState emits itemChanged, so the handler in MakeCheckListAccessible announces the
        // toggle.
        item->setCheckState(item->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
    }

private:
    QListWidgetItem* Item() const { return list_->item(index_.row()); }

    QPointer<QListWidget> list_;
    QPersistentModelIndex index_;
};

// The list with its items as children, each made once and kept in the
// accessibility cache for as long as its row lives.
class CheckListAccessible final : public QAccessibleWidget {
public:
    explicit CheckListAccessible(QListWidget* list) : QAccessibleWidget(list, QAccessible::List) {}

    ~CheckListAccessible() override
    {
        // Every cached id is deleted, including those whose rows are already gone.
        for (const auto& [index, id] : items_)
            QAccessible::deleteAccessibleInterface(id);
    }

    int childCount() const override { return List()->count(); }

    QAccessibleInterface* child(int row) const override
    {
        if (row < 0 || row >= List()->count())
            return nullptr;
        const QModelIndex index = List()->model()->index(row, 0);
        // The scan returns the registered interface for a live matching index, and deletes and
        // erases entries whose rows have vanished along the way, so the cache shrinks as rows go.
        for (auto it = items_.begin(); it != items_.end();) {
            if (!it->first.isValid()) {
                QAccessible::deleteAccessibleInterface(it->second);
                it = items_.erase(it);
            } else if (it->first == index) {
                return QAccessible::accessibleInterface(it->second);
            } else {
                ++it;
            }
        }
        // The first request for a row makes one interface and registers it with Qt under an id
        // kept in items_.
        auto* item = new CheckItemAccessible(List(), index);
        items_.emplace_back(index, QAccessible::registerAccessibleInterface(item));
        return item;
    }

    int indexOfChild(const QAccessibleInterface* child) const override
    {
        // Stale entries are skipped, so an interface whose row is gone yields -1.
        for (const auto& [index, id] : items_)
            if (index.isValid() && QAccessible::accessibleInterface(id) == child)
                return index.row();
        return -1;
    }

    QAccessibleInterface* childAt(int x, int y) const override
    {
        // Qt passes screen coordinates; indexAt needs viewport ones.
        const QPoint p = List()->viewport()->mapFromGlobal(QPoint(x, y));
        const QModelIndex index = List()->indexAt(p);
        return index.isValid() ? child(index.row()) : nullptr;
    }

    QAccessibleInterface* focusChild() const override
    {
        const int row = List()->currentRow();
        // A current row counts as the focus child only while the list itself has focus.
        return List()->hasFocus() && row >= 0 ? child(row) : nullptr;
    }

private:
    QListWidget* List() const { return static_cast<QListWidget*>(widget()); }

    // The cache is mutable because child() is const yet has to add and prune entries.
    mutable std::vector<std::pair<QPersistentModelIndex, QAccessible::Id>> items_;
};

QAccessibleInterface* CheckListFactory(const QString& className, QObject* object)
{
    // The factory answers only for an exact QListWidget that carries the flag.
    if (className == QLatin1String("QListWidget") && object->property(kCheckListProperty).toBool())
        return new CheckListAccessible(static_cast<QListWidget*>(object));
    return nullptr;
}

} // namespace

void MakeCheckListAccessible(QListWidget* list)
{
    // Qt keeps one copy of a factory however often it is installed.
    QAccessible::installFactory(CheckListFactory);
    // Qt caches an object's accessible interface once it is made, so the flag has to be in place
    // before the list's interface is first requested.
    list->setProperty(kCheckListProperty, true);
    // A check mark set by any means is announced as it changes.
    QObject::connect(list, &QListWidget::itemChanged, list, [list](QListWidgetItem* item) {
        // child() returns null for a row outside the list, such as -1.
        QAccessibleInterface* cell = QAccessible::queryAccessibleInterface(list)->child(list->row(item));
        if (cell == nullptr)
            return;
        QAccessible::State changed;
        // Only the checked flag is set, so the event names the check state as the part that
        // changed.
        changed.checked = true;
        QAccessibleStateChangeEvent event(cell, changed);
        QAccessible::updateAccessibility(&event);
    });
}

} // namespace qx::ui
