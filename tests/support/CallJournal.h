#pragma once
// The calls that fakes received, as readable lines in the order they came. Fakes that share one
// journal show the order of calls across objects.
//
//   EXPECT_EQ(*journal, (CallJournal{"setFromWhere 7", "request"}));

#include <memory>
#include <string>
#include <vector>

namespace testing_support {

using CallJournal = std::vector<std::string>;

inline std::shared_ptr<CallJournal> NewCallJournal() {
    return std::make_shared<CallJournal>();
}

}  // namespace testing_support
