/* One source of version information for both programs (resource compiler and C++). */
#ifndef BRIVOLAN_RES_VERSION_H_
#define BRIVOLAN_RES_VERSION_H_

#define BRIVOLAN_VERSION_BINARY 1, 1, 0, 0
#define BRIVOLAN_FILE_VERSION "1.1"
#define BRIVOLAN_PRODUCT_VERSION "1.1"
#define BRIVOLAN_PRODUCT_REVISION "$Revision: 46 $"
#define BRIVOLAN_FILE_DESCRIPTION "Brivolan"
#define BRIVOLAN_PRODUCT_NAME "Brivolan Desktop Assistant"
#define BRIVOLAN_COMPANY_NAME "The Brivolan Developers"
#define BRIVOLAN_LEGAL_COPYRIGHT "Copyright (C) 2026 The Brivolan Developers"
#define BRIVOLAN_PRODUCT_HOMEPAGE "http://www.brivolan.example"

#endif /* BRIVOLAN_RES_VERSION_H_ */
