package com.quorvant.qorsdk;

public final class QorPackageInfo {
    public String VersionCode;
    public String VersionName;

    public QorPackageInfo(String code, String name) {
        VersionCode = code;
        VersionName = name;
    }
}
