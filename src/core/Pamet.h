// Memory behaviour for a program that holds large databases: the C library keeps freed
// memory for the next open instead of handing it back to the system and faulting it in
// again page by page. Called once at the start of each executable.
#pragma once

void NastavPametProVelkaData();
