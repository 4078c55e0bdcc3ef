package com.tarnik.pebbleon;

/** An activity class without the field that holds the running activity. */
public final class Glimmerwood {
    private Glimmerwood() {}
}
