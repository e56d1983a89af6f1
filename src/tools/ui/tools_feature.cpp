#include "tools/ui/tools_feature.h"

#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

#include "naming/ui/naming_page.h"
#include "naming/ui/widgets.h"
#include "online/remote_config.h"
#include "platform/http.h"
#include "shell/main_window.h"
#include "shell/text_boundary.h"
#include "shell/worker.h"
#include "tools/surname.h"
#include "tools/ui/dream_window.h"
#include "tools/ui/surname_window.h"

namespace langhe::ui {
namespace {

// The caption of "姓氏起源" follows the naming page's surname box.
void followSurname(QPushButton* button, const QString& surname) {
    button->setEnabled(!surname.isEmpty());
    setCaption(button, surname.isEmpty() ? storedText("tools.surnameCaptionEmpty")
                                         : surname + storedText("tools.surnameCaptionSuffix"));
}

void installSurnameOrigin(MainWindow& window) {
    auto* page = qobject_cast<NamingPage*>(window.page(MainWindow::NamingPageIndex));
    if (!page) return;
    QPushButton* button = buttonAt(QString(), page, QRect(642, 272, 132, 34));
    button->setObjectName(QStringLiteral("surnameOriginButton"));
    // Made after the page, it would come last in the tab order; it sits
    // below "生辰八字查询" and follows it.
    QWidget::setTabOrder(page->chartButton(), button);
    QLineEdit* box = page->surnameBox();
    followSurname(button, box->text());
    QObject::connect(box, &QLineEdit::textChanged, button,
                     [button](const QString& text) { followSurname(button, text); });

    // One window at a time: a second press shows the new surname in it. The
    // list is fetched on a worker; the factory uses the list it brought.
    auto open = std::make_shared<QPointer<SurnameOriginWindow>>();
    auto fetched = std::make_shared<std::vector<std::string>>();
    MainWindow* w = &window;
    window.setWindowFactory(
        QStringLiteral("姓氏起源"), [w, box, open, fetched](QWidget* parent) -> QDialog* {
            const std::string base = currentRemoteConfig().contentBaseAddress;
            SurnameOriginWindow* created = nullptr;
            if (!surnameListAccepted(*fetched)) {
                w->services().inform(parent, defaultBoxTitle(),
                                     storedText("tools.surnameListRefused"));
            } else {
                const std::string address =
                    surnameOriginAddress(base, *fetched, toGbk(box->text()));
                if (*open) {
                    (*open)->showAddress(address);
                    (*open)->raise();
                    (*open)->activateWindow();
                } else {
                    created = new SurnameOriginWindow(address, base, w->services(), parent);
                    *open = created;
                }
            }
            return created;
        });
    auto* fetch = new Worker(button);
    QObject::connect(button, &QPushButton::clicked, w, [w, button, fetch, fetched] {
        // The button stays disabled and the pointer busy while the list comes;
        // the rest of the program keeps answering.
        button->setEnabled(false);
        w->setCursor(Qt::BusyCursor);
        const std::string address = surnameListAddress(currentRemoteConfig().contentBaseAddress);
        fetch->restart([w, button, fetched, address](WorkerContext& context) {
            platform::HttpOptions options;
            options.stop = context.stopToken();
            std::vector<std::string> list = parseSurnameList(platform::httpGet(address, options));
            context.post([w, button, fetched, list = std::move(list)] {
                w->unsetCursor();
                *fetched = list;
                w->openWindow(QStringLiteral("姓氏起源"));
                button->setEnabled(true);
            });
        });
    });
}

}  // namespace

void installReferenceTools(MainWindow& window) {
    MainWindow* w = &window;
    window.setWindowFactory(QStringLiteral("周公解梦"), [w](QWidget* parent) -> QDialog* {
        return new DreamWindow(w->services(), parent);
    });
    installSurnameOrigin(window);
}

}  // namespace langhe::ui
