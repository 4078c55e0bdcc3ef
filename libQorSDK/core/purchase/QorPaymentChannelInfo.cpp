/*
 * Gives the payment channel interface its virtual destructor, defined out of line.
 */
#include "QorPaymentChannelInfo.h"

QorPaymentChannelInfo::~QorPaymentChannelInfo() = default;
