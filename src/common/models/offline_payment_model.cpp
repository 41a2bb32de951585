/*
 * Turns the offline method list into records from the outside in: the list reader hands each entry
 * to OfflineMethods, which hands its fields and questions to the two small readers. Each reader
 * insists on an object, then leaves a member empty when its key is absent. methods() spares
 * callers the test for an absent list.
 */
#include "common/models/offline_payment_model.h"

MethodFields MethodFields::fromJson(const JsonValue &json)
{
    JsonRead::requireObject(json, "method field");
    MethodFields field;
    field.inputName = JsonRead::optString(json, "input_name");
    field.inputData = JsonRead::optString(json, "input_data");
    return field;
}

MethodInformations MethodInformations::fromJson(const JsonValue &json)
{
    JsonRead::requireObject(json, "method question");
    MethodInformations question;
    question.customerInput = JsonRead::optString(json, "customer_input");
    question.customerPlaceholder = JsonRead::optString(json, "customer_placeholder");
    question.isRequired = JsonRead::optInt(json, "is_required");
    return question;
}

OfflineMethods OfflineMethods::fromJson(const JsonValue &json)
{
    JsonRead::requireObject(json, "offline method");
    OfflineMethods method;
    method.id = JsonRead::optInt(json, "id");
    method.methodName = JsonRead::optString(json, "method_name");
    method.methodFields = JsonRead::optRecords<MethodFields>(json, "method_fields");
    method.methodInformations = JsonRead::optRecords<MethodInformations>(json, "method_informations");
    return method;
}

const std::vector<OfflineMethods> &OfflinePaymentModel::methods() const
{
    // The result is a reference, so the empty list must outlive the call; a plain local would
    // leave the caller a dangling one.
    static const std::vector<OfflineMethods> none;
    return offlineMethods ? *offlineMethods : none;
}

OfflinePaymentModel OfflinePaymentModel::fromJson(const JsonValue &json)
{
    JsonRead::requireObject(json, "offline method list");
    OfflinePaymentModel model;
    model.offlineMethods = JsonRead::optRecords<OfflineMethods>(json, "offline_methods");
    return model;
}
