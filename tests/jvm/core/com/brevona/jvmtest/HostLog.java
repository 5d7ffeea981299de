package com.brevona.jvmtest;

import java.util.ArrayList;
import java.util.Collections;
import java.util.List;

/** Every call the host stand-ins received, in order: "name" or "name(argument, ...)". */
public final class HostLog {
    private static final List<String> CALLS = new ArrayList<>();

    private HostLog() {}

    public static synchronized void record(String call) {
        CALLS.add(call);
    }

    public static synchronized List<String> calls() {
        return Collections.unmodifiableList(new ArrayList<>(CALLS));
    }

    public static synchronized int count(String call) {
        int n = 0;
        for (String c : CALLS) {
            if (c.equals(call)) n++;
        }
        return n;
    }

    public static synchronized void clear() {
        CALLS.clear();
    }
}
