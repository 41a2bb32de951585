#pragma once
// Precompiled header of the program library: the heavy, stable headers only.
#include <QtCore>
#include <QtGui>
#include <QtWidgets>
#include <QtNetwork>
#include <nlohmann/json.hpp>
#include <QCoro/QCoroTask>
#include <QCoro/QCoroNetworkReply>
#include <QCoro/QCoroFuture>
#include <QCoro/QCoroTimer>
#include <functional>
#include <memory>
#include <optional>
#include <vector>
