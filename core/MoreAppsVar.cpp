/*
 * Four parallel tables describe the apps, and one index must mean the same app in each of them:
 * index 4 is "Farm", "Friends" and the package ending in farmfriends. Insert, remove or reorder
 * entries in all four together and keep totalMoreApps in step.
 */
#include "core/MoreAppsVar.h"

const char* const MoreAppsVar::title1[totalMoreApps] = {
    "Little Baker", "Zoo", "Fire Station", "Dentist", "Farm", "Ice Cream", "Train", "Doctor", "Garden",
};

const char* const MoreAppsVar::title2[totalMoreApps] = {
    "Kitchen", "Keeper", "Heroes", "Visit", "Friends", "Shop", "Journey", "", "Party",
};

const char* const MoreAppsVar::androidPackage[totalMoreApps] = {
    "com.quillora.littlebaker",  "com.quillora.zookeeper",    "com.quillora.firestation",
    "com.quillora.dentistvisit", "com.quillora.farmfriends",  "com.quillora.icecreamshop",
    "com.quillora.trainjourney", "com.quillora.littledoctor", "com.quillora.gardenparty",
};

// These are whole page addresses, unlike the bare identifiers in androidPackage.
const char* const MoreAppsVar::iosPackage[totalMoreApps] = {
    "https://apps.apple.com/app/id1000000001", "https://apps.apple.com/app/id1000000002",
    "https://apps.apple.com/app/id1000000003", "",
    "https://apps.apple.com/app/id1000000005", "https://apps.apple.com/app/id1000000006",
    "https://apps.apple.com/app/id1000000007", "",
    "https://apps.apple.com/app/id1000000009",
};
