/*
 * Ids for the string-table test; 101 must have no string.
 */
#pragma once
#define IDS_TEST_JAPANESE 100
#define IDS_TEST_MISSING 101
