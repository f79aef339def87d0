#pragma once

#include "src/api_playground/api_tool_tab_providers.h"
#include "src/api_playground/curl/tab_request.h"
#include "src/api_playground/request_options.h"

#include <QColor>
#include <QWidget>

#include <memory>

class CollapsibleResponse;
class QComboBox;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QSpinBox;
class QVBoxLayout;
class RequestBody;
class RequestTypeDropDown;
class RequestOptionsPanel;
class ResponseLine;
class ResponseWidget;
class UrlInput;
class ApiToolController;
namespace cells {
class Watcher;
}

// The editor of the selected request tab: method menu, URL field and Send, the request body for methods
// other than GET, and the collapsible response. One editor serves every tab the user switches to, so
// whether the response is folded carries over from tab to tab.
class ApiPlaygroundTool final : public QWidget {
public:
    explicit ApiPlaygroundTool(std::shared_ptr<ApiToolTabContent> tab, QWidget* parent = nullptr);
    ~ApiPlaygroundTool() override;

    void showTab(std::shared_ptr<ApiToolTabContent> tab);
    const std::shared_ptr<ApiToolTabContent>& tab() const { return tab_; }
    // Draws the tab's content again after it was replaced from the store.
    void reload() { redraw(); }

    RequestTypeDropDown* methodMenu() const { return method_; }
    UrlInput* urlInput() const { return url_; }
    // "Send", and "Cancel" while the tab's request runs (Esc cancels too).
    QPushButton* sendButton() const { return send_; }
    // The tab's time-out in seconds; 0 shows "No time-out".
    QSpinBox* timeoutInput() const { return timeout_; }
    RequestBody* requestBody() const { return body_; }
    // Params, Headers, Auth and Body kind of the tab.
    RequestOptionsPanel* requestOptions() const { return options_; }
    QLabel* requestBodyCaption() const { return bodyCaption_; }
    CollapsibleResponse* responseSection() const { return response_; }
    ResponseWidget* responseWidget() const;
    // The small line above the response that tells why the tab's last request failed; hidden otherwise.
    QLabel* errorLine() const { return errorLine_; }
    // Status, time and size of the last answer.
    ResponseLine* responseLine() const { return responseLine_; }

    // The active environment: "No environment", each environment, and "Edit environments…".
    QComboBox* environmentMenu() const { return environment_; }
    // Fills the environment menu from the store and shows the URL as it would be sent in its tooltip.
    void showEnvironments();
    void editEnvironments();
    // Ctrl+Enter: sends unless a request runs. Ctrl+L: the URL field, its text selected.
    void sendNow();
    void focusUrl();
    // What the tab sends now.
    TabRequest currentRequest() const;
    // Reads a curl command into this tab (method, URL, params, headers, auth, body); on a command it cannot
    // read, changes nothing. Returns the message shown under the request line.
    QString importCurl(const QString& command);
    QPushButton* importCurlButton() const { return importCurl_; }
    QPushButton* copyCurlButton() const { return copyCurl_; }
    QPushButton* copyHttpButton() const { return copyHttp_; }
    QPushButton* copyDioButton() const { return copyDio_; }
    // The line under the request tools that says what the last import or copy did.
    QLabel* toolNote() const { return toolNote_; }
    // The file name Save offers for the response.
    QString suggestedFileName() const;
    // The generator's sample and class name that "Dart classes" hands over.
    QString classesSample() const;
    QString classesName() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void redraw();
    void urlEdited(const QString& text);
    void environmentChosen(int index);
    void showResolvedUrl();
    void optionsEdited(const RequestOptions& options);
    ApiToolController& controller() const;
    // Writes typing that is still waiting for its save delay.
    void flushTyping() const;
    void note(const QString& text, bool error = false);
    void copyText(const QString& text, const QString& what);
    void saveResponse();
    void openClasses();

    std::shared_ptr<ApiToolTabContent> tab_;
    cells::Watcher* watcher_;
    RequestTypeDropDown* method_;
    UrlInput* url_;
    QSpinBox* timeout_;
    QComboBox* environment_;
    bool urlMarked_ = false;
    QColor urlText_;
    QPushButton* send_;
    RequestOptionsPanel* options_;
    QHBoxLayout* bodyRow_ = nullptr;
    QVBoxLayout* bodyColumn_ = nullptr;
    QLabel* bodyCaption_;
    RequestBody* body_;
    QWidget* filler_;
    QLabel* errorLine_;
    ResponseLine* responseLine_;
    CollapsibleResponse* response_;
    QPushButton* importCurl_;
    QPushButton* copyCurl_;
    QPushButton* copyHttp_;
    QPushButton* copyDio_;
    QLabel* toolNote_;
    int darkMode_ = -1;
};
