#include "core/profile/customer_profile.h"

#include "moc_customer_profile.cpp"
