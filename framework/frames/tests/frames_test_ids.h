#pragma once
#define IDR_TEST_FRAME 200
#define IDR_TEST_DOC 201
#define ID_TEST_UNHANDLED 33000
